#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{
/// The live instances of T, in the order they were added: components add themselves when they
/// come alive or are enabled and leave when they go, so no one walks the scene tree to find them.
/// One exit-order rule for every such list: it is never destroyed, because instances held by
/// cached templates or by other statics may go away after the list's own static would have.
///
/// A level holds tens of thousands of some kinds (every grass blade has a renderer), so whether an
/// instance is in the list is answered by a hash set beside it rather than by a walk: adding is
/// constant time, and leaving costs only the shift of the instances added after it.
template <class T>
class LiveInstances
{
public:
    static LiveInstances& Of()
    {
        static auto* list = new LiveInstances();
        return *list;
    }

    /// Adding an instance that is already in the list changes nothing.
    void Add(T* aItem)
    {
        if (!_members.Insert(aItem))
            return;
        _items.push_back(aItem);
    }
    void Remove(T* aItem)
    {
        if (!_members.Erase(aItem))
            return;
        // The instances that leave soonest are mostly the ones added last: look from the end.
        const auto found = std::find(_items.rbegin(), _items.rend(), aItem);
        _items.erase(std::next(found).base());
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    LiveInstances() = default;

    // Open addressing with linear probing over a power-of-two table; a left slot keeps a tombstone
    // until the table is rebuilt, so that probes walk past it.
    class PointerSet
    {
    public:
        /// False when aItem was in already.
        bool Insert(T* aItem)
        {
            if ((_used + 1) * 2 > _slots.size())
                Rebuild(std::max<std::size_t>(16, _count * 4 + 4));
            std::size_t tomb = _slots.size();
            for (std::size_t i = Home(aItem);; i = (i + 1) & (_slots.size() - 1))
            {
                if (_slots[i] == Empty())
                {
                    const std::size_t at = tomb != _slots.size() ? tomb : i;
                    if (at == i)
                        ++_used;
                    _slots[at] = aItem;
                    ++_count;
                    return true;
                }
                if (_slots[i] == Tomb())
                {
                    if (tomb == _slots.size())
                        tomb = i;
                }
                else if (_slots[i] == aItem)
                    return false;
            }
        }

        /// False when aItem was not in.
        bool Erase(T* aItem)
        {
            if (_slots.empty())
                return false;
            for (std::size_t i = Home(aItem);; i = (i + 1) & (_slots.size() - 1))
            {
                if (_slots[i] == Empty())
                    return false;
                if (_slots[i] == aItem)
                {
                    _slots[i] = Tomb();
                    --_count;
                    return true;
                }
            }
        }

    private:
        // Neither marker can be an instance's address: both are misaligned for any object.
        static T* Empty() { return reinterpret_cast<T*>(std::uintptr_t{1}); }
        static T* Tomb() { return reinterpret_cast<T*>(std::uintptr_t{3}); }

        std::size_t Home(const T* aItem) const
        {
            const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(aItem));
            return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (_slots.size() - 1);
        }

        void Rebuild(std::size_t aAtLeast)
        {
            std::size_t size = 16;
            while (size < aAtLeast)
                size *= 2;
            // Through a kept copy, so that clearing the tombstones of a table that keeps its size
            // allocates nothing.
            _old.assign(_slots.begin(), _slots.end());
            _slots.assign(size, Empty());
            _count = _used = 0;
            for (T* item : _old)
                if (item != Empty() && item != Tomb())
                    Insert(item);
        }

        std::vector<T*> _slots;
        std::vector<T*> _old;
        std::size_t _count = 0; // members
        std::size_t _used = 0;  // members and tombstones
    };

    std::vector<T*> _items;
    PointerSet _members;
};
} // namespace Platform
