/*
 * Keeps the slot number stored in each object in step with the slot vector. Append and Take touch
 * single slots, Take leaving a null hole unless the object was the last; Squeeze later closes the
 * holes and renumbers the objects it moves.
 */
#include "platform/scene/ObjectList.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Platform
{
ObjectList::ObjectList() = default;

ObjectList::~ObjectList()
{
    Clear();
}

std::size_t ObjectList::IndexOf(const SceneObject& aObject) const
{
    if (_holes > 0)
        Squeeze();
    return aObject._listSlot;
}

void ObjectList::Append(std::unique_ptr<SceneObject> aObject)
{
    aObject->_listSlot = _slots.size();
    _slots.push_back(std::move(aObject));
    if (_holes == 0)
        _dense = _slots.size();
}

std::unique_ptr<SceneObject> ObjectList::Take(const SceneObject& aObject)
{
    const std::size_t slot = aObject._listSlot;
    // An object of another list may carry the same slot number, so the pointer decides.
    if (slot >= _slots.size() || _slots[slot].get() != &aObject)
        return nullptr;
    std::unique_ptr<SceneObject> taken = std::move(_slots[slot]);
    if (slot + 1 == _slots.size())
    {
        _slots.pop_back();
        // Holes just before it go too, which keeps the last slot filled for Back().
        for (; !_slots.empty() && _slots.back() == nullptr; --_holes)
            _slots.pop_back();
    }
    else
        ++_holes;
    // Of five objects, taking slot 1 leaves one hole and _dense at 1; taking slot 3 next keeps it
    // at 1.
    _dense = _holes == 0 ? _slots.size() : std::min(_dense, slot);
    // Squeezing costs the slots past the first hole, at most twice the holes it drops.
    if (_holes >= MinHolesToSqueeze && _holes * 2 >= _slots.size())
        Squeeze();
    return taken;
}

void ObjectList::Clear()
{
    // Moved out first: an object freed here may still look at this list on its way.
    std::vector<std::unique_ptr<SceneObject>> doomed = std::move(_slots);
    _slots.clear();
    _holes = 0;
    _dense = 0;
    for (auto& object : doomed)
        object.reset();
}

void ObjectList::Squeeze() const
{
    std::size_t kept = _dense;
    for (std::size_t i = _dense; i < _slots.size(); ++i)
        if (_slots[i] != nullptr)
        {
            _slots[i]->_listSlot = kept;
            _slots[kept++] = std::move(_slots[i]);
        }
    _slots.resize(kept);
    _holes = 0;
    _dense = kept;
}
} // namespace Platform
