#pragma once

#include <cstdint>
#include <vector>

namespace Verdalune
{
/// One texel under pending paint requests, and what those requests are.
struct PendingTexel
{
    std::int32_t pixel = 0;
    std::int32_t column = 0; // pixel % resolution
    /// Pending requests on the texel, of them the ones that can finish it or change its state
    /// (full amount, claims, forced), and the ones whose column wrapped into another row.
    std::int32_t count = 0;
    std::int32_t strong = 0;
    std::int32_t wrapped = 0;
    /// Set by a pass: the texel only grows this pass, so its requests were worked all at once.
    bool quiet = false;
};

/// The distinct texels under a painter's pending requests, found by texel index through an
/// open-addressing table. Entries whose requests have all gone stay (and are reused when the
/// texel is asked for again) until the owner rebuilds the set. Reuses its storage: once grown,
/// nothing allocates.
class PendingTexels
{
public:
    /// The entry of aPixel, made on first use; its counts are the caller's to keep.
    int Acquire(std::int32_t aPixel, int aResolution);
    void Clear();

    std::vector<PendingTexel>& Entries() { return _entries; }
    std::size_t Size() const { return _entries.size(); }

private:
    void Grow();
    std::size_t SlotOf(std::int32_t aPixel) const;

    std::vector<PendingTexel> _entries;
    std::vector<std::int32_t> _slots; // entry index, or -1; a power of two long
    unsigned _shift = 32;
};
} // namespace Verdalune
