/*
 * Spreads the building of pools over several calls: Begin counts the items of all presets and
 * resets the position, then each Step, given the same preset list, builds up to aCount more.
 */
#include "framework/pools/KorPoolLoadCursor.h"

#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolPreset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Korvane
{
void KorPoolLoadCursor::Begin(const std::vector<const KorPoolPreset*>& aPools)
{
    KorPool::SetParent(&Platform::World::Current().CreateObject("Pools")->GetTransform());
    _current = 0;
    _count = 0;
    for (const KorPoolPreset* preset : aPools)
        _count += static_cast<int>(preset->items.size());
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
    _currentPool = aPools.empty() ? nullptr : aPools.front();
}

void KorPoolLoadCursor::Step(const std::vector<const KorPoolPreset*>& aPools, int aCount)
{
    const int steps = std::min(aCount, _count - _current);
    for (int i = 0; i < steps; ++i)
    {
        // Skips finished and empty presets. With sizes 2, 0 and 3, the third step passes the empty
        // one and lands on the last. It can't run off the list, because _current below _count
        // means an item remains.
        while (static_cast<std::size_t>(_currentItemIndex) >= _currentPool->items.size())
        {
            _currentPool = aPools[static_cast<std::size_t>(++_currentPoolIndex)];
            _currentItemIndex = 0;
        }
        KorPool::Add(_currentPool->items[static_cast<std::size_t>(_currentItemIndex)]);
        ++_currentItemIndex;
        ++_current;
    }
}

float KorPoolLoadCursor::Progress() const
{
    // With no items there is nothing to load, so progress is complete and the division by zero is
    // avoided.
    return _count > 0 ? static_cast<float>(_current) / static_cast<float>(_count) : 1.0f;
}
} // namespace Korvane
