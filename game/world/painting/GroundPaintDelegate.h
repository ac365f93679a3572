#pragma once

#include "platform/math/Math.h"

#include <cstddef>
#include <vector>

namespace Verdalune
{
class PaintAgent;

/// Called for a painted texel with the agent whose shot painted it and the texel's world position
/// (y = 0). Bound to an object and one of its member functions, so that a listener can be removed
/// again by identity; binding allocates nothing.
class GroundPaintDelegate
{
public:
    GroundPaintDelegate() = default;

    template <auto Method, class T>
    static GroundPaintDelegate Bind(T* aTarget)
    {
        GroundPaintDelegate result;
        result._target = aTarget;
        result._invoke = [](void* aSelf, PaintAgent* aAgent, const Platform::Vector3& aPos)
        { (static_cast<T*>(aSelf)->*Method)(aAgent, aPos); };
        return result;
    }

    void operator()(PaintAgent* aAgent, const Platform::Vector3& aPos) const
    {
        _invoke(_target, aAgent, aPos);
    }
    explicit operator bool() const { return _invoke != nullptr; }
    friend bool operator==(const GroundPaintDelegate&, const GroundPaintDelegate&) = default;

private:
    void* _target = nullptr;
    void (*_invoke)(void*, PaintAgent*, const Platform::Vector3&) = nullptr;
};

/// A list of GroundPaintDelegate listeners. Listeners may add or remove listeners while being
/// called: one added during a call is first called by the next one, one removed is not called
/// again, not even later in the same call.
class GroundPaintEvent
{
public:
    /// Adding a listener twice makes it called twice, as multicast callbacks do.
    void AddListener(const GroundPaintDelegate& aListener);
    /// Removes the most recently added copy of aListener; unknown listeners are ignored.
    void RemoveListener(const GroundPaintDelegate& aListener);
    void Invoke(PaintAgent* aAgent, const Platform::Vector3& aPos);

private:
    std::vector<GroundPaintDelegate> _listeners; // removed ones are blanked while a call runs
    int _invoking = 0;
    bool _hasBlanks = false;
};
} // namespace Verdalune
