#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform
{
class SceneObject;

/// The ordered objects that one parent (or one scene, at its root) owns. Each object knows its
/// slot, so that taking one out needs no search and no shifting: the slot becomes a hole. Holes
/// are squeezed out in one pass when they pile up, or before a read that could see past the first
/// of them, so indices read exactly as if every removal had erased its object at once.
class ObjectList
{
public:
    ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList();

    std::size_t Count() const { return _slots.size() - _holes; }
    bool Empty() const { return Count() == 0; }
    /// The object at aIndex (0 .. Count() - 1).
    SceneObject& At(std::size_t aIndex) const
    {
        if (aIndex >= _dense)
            Squeeze();
        return *_slots[aIndex];
    }
    /// The last object; the last slot is never a hole.
    SceneObject& Back() const { return *_slots.back(); }
    /// aObject's index; aObject must be in the list.
    std::size_t IndexOf(const SceneObject& aObject) const;

    void Append(std::unique_ptr<SceneObject> aObject);
    /// Takes aObject out; null when it is not in this list.
    std::unique_ptr<SceneObject> Take(const SceneObject& aObject);
    /// Frees every object, first to last.
    void Clear();

private:
    static constexpr std::size_t MinHolesToSqueeze = 16;

    /// Drops the holes, keeping the order; a read never tells whether it ran.
    void Squeeze() const;

    mutable std::vector<std::unique_ptr<SceneObject>> _slots; // in order, null holes where some left
    mutable std::size_t _holes = 0;
    mutable std::size_t _dense = 0; // slots below this index hold no hole
};
} // namespace Platform
