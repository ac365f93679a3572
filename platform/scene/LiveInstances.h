#pragma once

#include <algorithm>
#include <vector>

namespace Platform
{
/// The live instances of T, in the order they were added: components add themselves when they
/// come alive or are enabled and leave when they go, so no one walks the scene tree to find them.
/// One exit-order rule for every such list: it is never destroyed, because instances held by
/// cached templates or by other statics may go away after the list's own static would have.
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
        if (std::find(_items.begin(), _items.end(), aItem) == _items.end())
            _items.push_back(aItem);
    }
    void Remove(T* aItem) { std::erase(_items, aItem); }
    const std::vector<T*>& Items() const { return _items; }

private:
    LiveInstances() = default;

    std::vector<T*> _items;
};
} // namespace Platform
