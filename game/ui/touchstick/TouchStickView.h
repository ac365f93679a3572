#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIElement.h"
#include "platform/ui/IUiEventHandler.h"

#include <functional>
#include <memory>

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
/// The floating joystick. A press places `container` under the finger; drags move the knob up
/// to `radius` from the base and give the steering direction; the release drops the direction at
/// once, lets the knob glide home and sends the stick back to its rest place near the bottom.
/// Only the finger that pressed it steers it; a second finger changes nothing.
class TouchStickView : public UIElement, public Platform::IUiEventHandler
{
    PLATFORM_COMPONENT(TouchStickView, UIElement)

    using TouchStickViewDelegate = Korvane::KorEvent<>;
    using CallbackDelegate = std::function<void()>;

    TouchStickViewDelegate EventTouch;
    TouchStickViewDelegate EventRelease;

    /// Placed at the press point, in the coordinates of the view's parent (the UI root).
    Platform::Ref<Platform::SceneObject> container;
    Platform::Ref<Platform::UiSprite> sprStick;
    Platform::Ref<Platform::UiSprite> sprBackground;
    /// Alpha of knob and base while the stick is visible.
    float maxAlpha = 0.4f;
    /// The knob's furthest offset from the base, UI units.
    float radius = 100;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<TouchStickView>& aTable)
    {
        aTable.Field(&TouchStickView::resizeScreenHandler);
    }

    Platform::Vector2 Direction() const { return _axis; }
    /// Of the direction, degrees in −180..180.
    float Angle() const;
    /// The knob's distance from the base over the radius.
    float Distance() const;
    bool IsTouched() const { return _isTouched; }
    bool IsVisible() const { return _isVisible; }
    bool IsEnabled() const { return _isEnabled; }
    float StickOffset() const { return _stickOffset; }
    /// The rest place's height above the bottom edge as a share of the screen height; moves there.
    void SetStickOffset(float aOffset);

    /// Disabling also resets the stick.
    void SetEnable(bool aEnable);
    /// Fades knob and base to maxAlpha or to 0 over 0.1 s.
    void SetVisible(bool aVisible);
    /// Knob home, not held, back to the rest place.
    void Reset();
    void Show();
    void Hide();
    /// One-shot callbacks for the next press and release; null clears.
    TouchStickView* OnTouch(CallbackDelegate aCallback);
    TouchStickView* OnRelease(CallbackDelegate aCallback);

    void OnUiPress(bool aPressed) override;
    void OnUiDrag(const Platform::Vector2& aDelta) override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void MoveToRest();
    void Press();
    void Release();

    CallbackDelegate _touchCallback;
    CallbackDelegate _releaseCallback;
    Platform::Transform* _stickTransform = nullptr;
    float _stickZ = 0;
    float _dist = 0;
    Platform::Vector2 _axis{0};
    bool _isTouched = false;
    bool _isVisible = false;
    bool _isEnabled = true;
    Platform::Vector2 _deltaPos{0};
    int _currentTouchID = -1;
    bool _isInit = false;
    float _stickOffset = 0.2f;
    Platform::TweenHandle _tweenTotalAlpha;
    Platform::TweenHandle _tweenStick;
    Platform::TweenHandle _tweenBackground;
    Platform::TweenHandle _tweenPosition;
    std::shared_ptr<Korvane::DelayedCall<>> _showCall;
};
} // namespace Verdalune
