#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
class ResizeScreenHandler;

enum class AnimationKind
{
    Show = 0,
    Hide = 1,
    Pop = 2
};

enum class AnimationStyle
{
    Position = 0,
    Scale = 1,
    Alpha = 2
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::AnimationKind, "AnimationKind", {"Show", 0}, {"Hide", 1}, {"Pop", 2})
PLATFORM_ENUM(Verdalune::AnimationStyle, "AnimationStyle", {"Position", 0}, {"Scale", 1}, {"Alpha", 2})

namespace Verdalune
{
/// One row of a view's template-defined animations.
struct AnimationItem
{
    PLATFORM_STRUCT(AnimationItem)

    Platform::Ref<Platform::UiWidget> target;
    AnimationKind kind = AnimationKind::Show;
    AnimationStyle style = AnimationStyle::Position;
    /// Start and end; the alpha style uses x only.
    Platform::Vector3 from{0};
    Platform::Vector3 to{0};
    float duration = 0;
    /// The tween's ease; without keys the tween library's default.
    Platform::Curve curve;

    Platform::TweenHandle _tween;
};

/// Base of the views and most widgets of the screens: caches the widget on its object and
/// offers alpha, activation, anchoring and the template's animation rows.
class UIElement : public Platform::Component
{
    PLATFORM_COMPONENT(UIElement, Platform::Component)

    using AnimationDelegate = std::function<void()>;

    std::vector<AnimationItem> animations;

    /// Caches the transform and the widget once (called on creation and lazily).
    void Initialize();
    /// The widget on this object, or null when it has none.
    Platform::UiWidget* Widget();
    /// The widget's alpha (0 without a widget); writing does nothing without one.
    float Alpha();
    void SetAlpha(float aAlpha);
    bool Active() const { return _active; }
    /// Stores the value and activates or deactivates the object.
    virtual void SetActive(bool aActive);

    /// Anchors the widget to aObject: left and bottom at relative 0, right and top at relative 1,
    /// offset by the given units, each rounded to the nearest integer (halves to even).
    void SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight, float aBottom);
    /// Anchors the widget's current size around aPosition, each side at its relative value.
    void SetAnchor(Platform::SceneObject* aObject, const Platform::Vector2& aPosition, float aLeft,
                   float aTop, float aRight, float aBottom);

    /// Starts every row of kind aKind from its `from` value; aCallback runs as each row's tween
    /// completes (once per matching row).
    void PlayAnimation(AnimationKind aKind, const AnimationDelegate& aCallback = {});
    /// Kills, without completing, the running tween of every row of kind aKind.
    void StopAnimation(AnimationKind aKind);

    /// aHandler wrapped so that it does nothing once this element is destroyed: for subscribing to
    /// events of objects that may outlive the element (the resize handler), as views never
    /// unsubscribe.
    template <class... TArgs>
    std::function<void(TArgs...)> WhileAlive(std::function<void(TArgs...)> aHandler)
    {
        return [alive = std::weak_ptr<char>(_alive), handler = std::move(aHandler)](TArgs... aArgs)
        {
            if (!alive.expired())
                handler(aArgs...);
        };
    }

    /// Activates the element and fades its widget in over aSeconds; aTween holds the fade (an
    /// earlier one is killed first).
    void FadeInActive(Platform::TweenHandle& aTween, float aSeconds);
    /// Fades the widget out over aSeconds, then deactivates the element (at once without a widget).
    void FadeOutInactive(Platform::TweenHandle& aTween, float aSeconds);

    /// Runs aLayout now and again after every resize aHandler reports, for as long as this
    /// element lives (without a handler only now).
    void LayoutNowAndOnResize(ResizeScreenHandler* aHandler, const std::function<void()>& aLayout);

    void Awake() override;
    void OnDestroy() override;

protected:
    Platform::Transform* _t = nullptr;

private:
    Platform::UiWidget* _widget = nullptr;
    bool _active = true;
    bool _isInitialized = false;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
} // namespace Verdalune
