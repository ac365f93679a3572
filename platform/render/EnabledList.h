#pragma once

#include <algorithm>
#include <vector>

namespace Platform
{
/// The enabled instances of one render component type, in the order they were enabled.
/// Components add themselves in OnEnable and leave in OnDisable, so the renderer never walks
/// the scene tree to find what to draw.
template <class T>
class EnabledList
{
public:
    void Add(T* aItem)
    {
        if (std::find(_items.begin(), _items.end(), aItem) == _items.end())
            _items.push_back(aItem);
    }
    void Remove(T* aItem)
    {
        auto found = std::find(_items.begin(), _items.end(), aItem);
        if (found != _items.end())
            _items.erase(found);
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};
} // namespace Platform
