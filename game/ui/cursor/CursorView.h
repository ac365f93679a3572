#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
/// An on-screen pointer that follows the touch or mouse and tilts from upRotation to
/// downRotation while pressed (and back when released), along the template's curves.
class CursorView : public UIElement
{
    PLATFORM_COMPONENT(CursorView, UIElement)

    Platform::Ref<Platform::UiSprite> sprCursor;
    /// Moves and tilts.
    Platform::Ref<Platform::SceneObject> pivot;
    Platform::Vector3 offset{0};
    /// Euler angles, degrees.
    Platform::Vector3 upRotation{0};
    Platform::Vector3 downRotation{0};
    float downDuration = 0.15f;
    Platform::Curve downCurve;
    float upDuration = 0.25f;
    Platform::Curve upCurve;

    /// Presses (1) or releases (0); a state it is already in changes nothing.
    void Down(int aValue);
    int State() const { return _curState; }
    /// Places the pivot at a point of its parent's space, plus offset.
    void MoveTo(const Platform::Vector3& aLocal);

    void Update() override;

private:
    bool _isDownAnimate = false;
    bool _isUpAnimate = false;
    float _animateDuration = 0;
    int _curState = 0;
};
} // namespace Verdalune
