#pragma once

#include "platform/math/Math.h"

namespace Platform
{
/// Pointer notifications that the UI camera delivers to the components of the widget object under a
/// touch. A component receives them by deriving from this interface as well as from Component.
/// Positions and deltas are screen pixels with the origin at the bottom-left and y up.
class IUiEventHandler
{
public:
    virtual ~IUiEventHandler() = default;

    /// The pointer went down on this object (true) or the touch that went down here ended (false).
    virtual void OnUiPress(bool /*aPressed*/) {}
    /// The touch that pressed this object ended over it without wandering further than the camera's
    /// click threshold.
    virtual void OnUiClick() {}
    /// The touch that pressed this object moved by aDelta since the previous notification.
    virtual void OnUiDrag(const Vector2& /*aDelta*/) {}
    /// A pointer came over this object (true) or left it (false).
    virtual void OnUiHover(bool /*aOver*/) {}
};
} // namespace Platform
