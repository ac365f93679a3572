/*
 * Keeps one entry per distinct texel in a dense list, with a hash table of list indices beside it
 * for lookup.
 */
#include "game/world/painting/PendingTexels.h"

#include <algorithm>

namespace Verdalune
{
// Returns the texel's slot or the free one where it belongs. The probe ends because Acquire keeps
// at least half the slots free.
std::size_t PendingTexels::SlotOf(std::int32_t aPixel) const
{
    // Fibonacci hashing: neighbouring texels land far apart, so runs stay short.
    const auto hash = static_cast<std::uint32_t>(aPixel) * 2654435769u;
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = hash >> _shift;
    while (_slots[slot] >= 0 && _entries[static_cast<std::size_t>(_slots[slot])].pixel != aPixel)
        slot = (slot + 1) & mask;
    return slot;
}

int PendingTexels::Acquire(std::int32_t aPixel, int aResolution)
{
    // Grows before the lookup, since growing moves the slots: with 64 slots, the 33rd entry makes
    // 66 > 64.
    if ((_entries.size() + 1) * 2 > _slots.size())
        Grow();
    const std::size_t slot = SlotOf(aPixel);
    if (_slots[slot] >= 0)
        return _slots[slot];
    const auto index = static_cast<std::int32_t>(_entries.size());
    PendingTexel& entry = _entries.emplace_back();
    entry.pixel = aPixel;
    entry.column = aPixel % aResolution;
    _slots[slot] = index;
    return index;
}

void PendingTexels::Clear()
{
    _entries.clear();
    std::fill(_slots.begin(), _slots.end(), -1);
}

void PendingTexels::Grow()
{
    const std::size_t size = std::max<std::size_t>(64, _slots.size() * 2);
    _slots.assign(size, -1);
    // Leaves 32 - log2(size): 64 slots give 26, so the hash's top six bits pick a slot.
    _shift = 32;
    for (std::size_t s = size; s > 1; s >>= 1)
        --_shift;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        _slots[SlotOf(_entries[i].pixel)] = static_cast<std::int32_t>(i);
}
} // namespace Verdalune
