/*
 * Turns presses and drags on a UI widget into a stick direction and force, and moves the stick to
 * match. Update runs Init on the first frame; after that OnUiPress starts or ends a touch,
 * OnUiDrag updates _axis and _dist, and Update eases the stick back while nothing touches it.
 * _currentTouchID ties drags and releases to the finger that pressed. Show and Hide fade the whole
 * widget, while SetVisible fades only the two sprites.
 */
#include "game/ui/touchstick/TouchStickView.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSprite.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::TouchStickView, "TouchStickView", PLATFORM_FIELD(container),
                     PLATFORM_FIELD(sprStick), PLATFORM_FIELD(sprBackground), PLATFORM_FIELD(maxAlpha),
                     PLATFORM_FIELD(radius))

namespace Verdalune
{
using Platform::Ease;
using Platform::Vector2;
using Platform::Vector3;

float TouchStickView::Angle() const
{
    // Degrees from -180 to 180, counted from the positive x axis: an axis of (0, 1) gives 90. At
    // rest the axis is (0, 0) and the result is 0.
    return std::atan2(_axis.y, _axis.x) * Platform::Math::Rad2Deg;
}

float TouchStickView::Distance() const
{
    // After a release this shrinks gradually with _dist in Update, whereas the axis is cleared at
    // once by MoveToRest.
    return radius != 0 ? _dist / radius : 0.0f;
}

void TouchStickView::Init()
{
    if (_isInit)
        return;
    // The flag is set before the work because Reset and MoveToRest, called at the end, return
    // early without it.
    _isInit = true;
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    if (resizeScreenHandler != nullptr)
        resizeScreenHandler->OnResizeEvent(WhileAlive(std::function<void(Vector2, float)>(
            [this](Vector2, float)
            {
                // A resize during a touch is ignored, since MoveToRest would clear the axis and
                // the touched state under the player's finger.
                if (!_isTouched)
                    MoveToRest();
            })));
    if (sprStick != nullptr)
    {
        sprStick->alpha = maxAlpha;
        _stickTransform = &sprStick->GetTransform();
        _stickTransform->SetLocalPosition({0, 0, 0});
        _stickZ = 0;
    }
    if (sprBackground != nullptr)
        sprBackground->alpha = maxAlpha;
    Reset();
    MoveToRest();
}

void TouchStickView::MoveToRest()
{
    if (!_isInit || resizeScreenHandler == nullptr)
        return;
    const float h = resizeScreenHandler->Height();
    _axis = {0, 0};
    _tweenPosition.Kill();
    // The offset is a share of the screen height counted from the bottom edge, while local y is 0
    // at the centre. With h = 1000, an offset of 0.25 gives 250 - 500 = -250, and 0.5 gives 0, the
    // centre.
    _tweenPosition = UITransformTweens::DoPosition(&GetTransform(), {0, _stickOffset * h - h / 2, 0}, 0.25f)
                         ->SetEase(Ease::OutCubic);
    _isTouched = false;
}

void TouchStickView::SetStickOffset(float aOffset)
{
    _stickOffset = aOffset;
    MoveToRest();
}

void TouchStickView::SetEnable(bool aEnable)
{
    _isEnabled = aEnable;
    // Release returns early once _isEnabled is false, so the touch has to be cleared here.
    if (!aEnable)
        Reset();
}

void TouchStickView::SetVisible(bool aVisible)
{
    const float alpha = aVisible ? maxAlpha : 0.0f;
    _tweenBackground.Kill();
    _tweenStick.Kill();
    if (sprBackground != nullptr)
        _tweenBackground = UIWidgetExtension::DoAlpha(sprBackground, alpha, 0.1f);
    if (sprStick != nullptr)
        _tweenStick = UIWidgetExtension::DoAlpha(sprStick, alpha, 0.1f);
}

void TouchStickView::Reset()
{
    if (!_isInit)
        return;
    if (_stickTransform != nullptr)
        _stickTransform->SetLocalPosition({0, 0, 0});
    _isTouched = false;
    MoveToRest();
}

void TouchStickView::Show()
{
    if (_isVisible)
        return;
    _isVisible = true;
    MoveToRest();
    if (_showCall)
        _showCall->Kill();
    _showCall = Korvane::KorDelayed::Call(
        0.2f,
        [this]
        {
            _tweenTotalAlpha.Kill();
            if (Platform::UiWidget* widget = Widget())
                _tweenTotalAlpha = UIWidgetExtension::DoAlpha(widget, 1, 0.1f)->SetEase(Ease::OutCubic);
        });
}

void TouchStickView::Hide()
{
    if (!_isVisible)
        return;
    _isVisible = false;
    // _isVisible is already false at this point, so Release skips its own fade to 0.1 and the fade
    // to 0 below is the one that plays.
    Release();
    _tweenTotalAlpha.Kill();
    if (Platform::UiWidget* widget = Widget())
        _tweenTotalAlpha = UIWidgetExtension::DoAlpha(widget, 0, 0.1f)->SetEase(Ease::InCubic);
}

TouchStickView* TouchStickView::OnTouch(CallbackDelegate aCallback)
{
    _touchCallback = std::move(aCallback);
    return this;
}

TouchStickView* TouchStickView::OnRelease(CallbackDelegate aCallback)
{
    _releaseCallback = std::move(aCallback);
    return this;
}

void TouchStickView::OnUiPress(bool aPressed)
{
    // Press uses resizeScreenHandler without a check of its own and relies on this one.
    if (!_isEnabled || resizeScreenHandler == nullptr)
        return;
    if (aPressed)
        Press();
    else
        Release();
}

void TouchStickView::Press()
{
    // While one finger holds the stick, a second press is ignored and cannot take over
    // _currentTouchID.
    if (_isTouched)
        return;
    _tweenTotalAlpha.Kill();
    // The return to rest may still be running from the last release and would pull the stick away
    // from the finger.
    _tweenPosition.Kill();
    const float w = resizeScreenHandler->Width();
    const float h = resizeScreenHandler->Height();
    const Vector2 pointer = Platform::UiCamera::CurrentTouchPosition();
    // Screen sizes are kept at 1 or more to avoid dividing by zero. The pointer is scaled from
    // pixels to UI units and shifted to a centred origin: x = 750 on a screen 1000 wide with w =
    // 500 gives 375 - 250 = 125.
    const float sw = static_cast<float>(std::max(1, Platform::Input::ScreenWidth()));
    const float sh = static_cast<float>(std::max(1, Platform::Input::ScreenHeight()));
    if (container != nullptr)
        container->GetTransform().SetLocalPosition(
            {pointer.x / sw * w - w / 2, pointer.y / sh * h - h / 2, 0});
    _isTouched = true;
    _currentTouchID = Platform::UiCamera::CurrentTouchId();
    _deltaPos = {0, 0};
    if (_isVisible && _isEnabled)
    {
        _tweenTotalAlpha.Kill();
        if (Platform::UiWidget* widget = Widget())
            _tweenTotalAlpha = UIWidgetExtension::DoAlpha(widget, 0.75f, 0.25f)->SetEase(Ease::OutCubic);
    }
    // State is updated before listeners run, so they already see the stick as touched. The event
    // is raised on each press, while the callback from OnTouch is one-shot.
    EventTouch.Raise();
    Korvane::KorRunOnce(_touchCallback);
}

void TouchStickView::Release()
{
    if (!_isEnabled || resizeScreenHandler == nullptr ||
        Platform::UiCamera::CurrentTouchId() != _currentTouchID)
        return;
    _isTouched = false;
    MoveToRest();
    if (_isVisible && _isEnabled)
    {
        _tweenTotalAlpha.Kill();
        if (Platform::UiWidget* widget = Widget())
            _tweenTotalAlpha = UIWidgetExtension::DoAlpha(widget, 0.1f, 0.5f)->SetEase(Ease::InCubic);
    }
    EventRelease.Raise();
    Korvane::KorRunOnce(_releaseCallback);
}

void TouchStickView::OnUiDrag(const Vector2& aDelta)
{
    if (!_isEnabled || resizeScreenHandler == nullptr ||
        Platform::UiCamera::CurrentTouchId() != _currentTouchID)
        return;
    const float scale =
        resizeScreenHandler->Width() / static_cast<float>(std::max(1, Platform::Input::ScreenWidth()));
    // The sum is not limited to the radius; only d is. A finger that goes past the rim must come
    // back inside the radius before the stick leaves the rim.
    _deltaPos += aDelta * scale;
    const float a = std::atan2(_deltaPos.y, _deltaPos.x);
    const float d = std::min(glm::length(_deltaPos), radius);
    _dist = d;
    if (_stickTransform != nullptr)
        _stickTransform->SetLocalPosition({std::cos(a) * d, std::sin(a) * d, 0});
    // With a radius of 100, a sum of (30, 40) has length 50 and gives an axis of (0.3, 0.4). A sum
    // of (300, 400) is cut to 100, which puts the stick at (60, 80) and the axis at (0.6, 0.8).
    _axis = radius != 0 ? Vector2(std::cos(a), std::sin(a)) * (d / radius) : Vector2(0, 0);
}

void TouchStickView::Update()
{
    Init();
    if (_isTouched || _stickTransform == nullptr)
        return;
    // The distance loses a share proportional to the frame time: at 0.02 s the factor is 0.92, so
    // 50 becomes 46. The angle is taken from the stick's present position, so it slides back along
    // the line it was dragged.
    _dist = _dist * (1 - 4 * Platform::Time::DeltaTime());
    const Vector3 p = _stickTransform->LocalPosition();
    const float a = std::atan2(p.y, p.x);
    _stickTransform->SetLocalPosition({std::cos(a) * _dist, std::sin(a) * _dist, _stickZ});
}

void TouchStickView::OnDestroy()
{
    // The delayed fade-in captures this and must not run after the view is gone.
    if (_showCall)
        _showCall->Kill();
    UIElement::OnDestroy();
}
} // namespace Verdalune
