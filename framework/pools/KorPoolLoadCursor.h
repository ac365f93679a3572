#pragma once

#include <vector>

namespace Korvane
{
class KorPoolPreset;

/// The walk over the items of a list of pool presets that both pool loaders share: one container
/// per item, a bounded number per step, presets in order.
class KorPoolLoadCursor
{
public:
    /// Makes the scene object "Pools", puts KorPool's containers under it and counts the items.
    void Begin(const std::vector<const KorPoolPreset*>& aPools);
    /// Builds the next min(aCount, items left) containers. Presets without items are passed over.
    void Step(const std::vector<const KorPoolPreset*>& aPools, int aCount);

    bool IsDone() const { return _current >= _count; }
    /// Items built over all items, 0..1; 1 when there is nothing to build.
    float Progress() const;
    int Current() const { return _current; }
    int Count() const { return _count; }

private:
    const KorPoolPreset* _currentPool = nullptr;
    int _currentPoolIndex = 0;
    int _currentItemIndex = 0;
    int _current = 0;
    int _count = 0;
};
} // namespace Korvane
