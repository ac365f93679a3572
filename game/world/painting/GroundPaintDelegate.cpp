/*
 * Calls listeners by index in the order they were added. While a call runs, removal only blanks an
 * entry so that indices stay put, and the outermost call erases the blanks when it ends.
 */
#include "game/world/painting/GroundPaintDelegate.h"

#include <algorithm>

namespace Verdalune
{
void GroundPaintEvent::AddListener(const GroundPaintDelegate& aListener)
{
    if (aListener)
        _listeners.push_back(aListener);
}

void GroundPaintEvent::RemoveListener(const GroundPaintDelegate& aListener)
{
    // Searched from the back to meet the newest copy first; std::next(found).base() is the forward
    // iterator to that same element.
    auto found = std::find(_listeners.rbegin(), _listeners.rend(), aListener);
    if (!aListener || found == _listeners.rend())
        return;
    if (_invoking > 0)
    {
        *found = GroundPaintDelegate();
        _hasBlanks = true;
    }
    else
        _listeners.erase(std::next(found).base());
}

void GroundPaintEvent::Invoke(PaintAgent* aAgent, const Platform::Vector3& aPos)
{
    ++_invoking;
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Copied, because a listener added during the call may move the list.
        const GroundPaintDelegate listener = _listeners[i];
        if (listener)
            listener(aAgent, aPos);
    }
    // In a nested call the count drops from 2 to 1, so the blanks stay while the outer loop still
    // indexes the list.
    if (--_invoking == 0 && _hasBlanks)
    {
        std::erase(_listeners, GroundPaintDelegate());
        _hasBlanks = false;
    }
}
} // namespace Verdalune
