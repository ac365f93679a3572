/*
 * Gives views their common behaviour: a cached widget, fades, anchoring, animation rows from the
 * template and callbacks that end with the element. Initialize fills the cache on first need, and
 * accessors go through it, so they may be called before Awake. Running fades and rows are held in
 * tween handles, and starting a new one kills the one before. OnDestroy drops the token that
 * WhileAlive callbacks test.
 */
#include "game/ui/kit/UIElement.h"

#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIWidgetExtension.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiWidget.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::AnimationItem, "AnimationItem", PLATFORM_FIELD(target), PLATFORM_FIELD(kind),
                     PLATFORM_FIELD(style), PLATFORM_FIELD(from), PLATFORM_FIELD(to),
                     PLATFORM_FIELD(duration), PLATFORM_FIELD(curve))

PLATFORM_DEFINE_TYPE(Verdalune::UIElement, "UIElement", PLATFORM_FIELD(animations))

namespace Verdalune
{
namespace
{
int Round(float aValue)
{
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, where std::round would give
    // 3 and 4.
    return static_cast<int>(std::nearbyint(aValue));
}
} // namespace

void UIElement::FadeInActive(Platform::TweenHandle& aTween, float aSeconds)
{
    SetActive(true);
    // Pass the same handle as to FadeOutInactive: killing a fade-out here also drops its
    // completion step, which would deactivate the element just shown. The alpha is not reset, so
    // the fade goes on from its present value.
    aTween.Kill();
    if (Platform::UiWidget* widget = Widget())
        aTween = UIWidgetExtension::DoAlpha(widget, 1, aSeconds)->SetEase(Platform::Ease::InSine);
}

void UIElement::FadeOutInactive(Platform::TweenHandle& aTween, float aSeconds)
{
    aTween.Kill();
    Platform::UiWidget* widget = Widget();
    if (widget == nullptr)
    {
        SetActive(false);
        return;
    }
    // The object has to stay active during the fade, so it is switched off only on completion.
    aTween = UIWidgetExtension::DoAlpha(widget, 0, aSeconds)
                 ->SetEase(Platform::Ease::OutSine)
                 ->OnComplete([this] { SetActive(false); });
}

void UIElement::LayoutNowAndOnResize(ResizeScreenHandler* aHandler, const std::function<void()>& aLayout)
{
    // The event handle is dropped, as WhileAlive silences the callback later. The inner lambda
    // copies aLayout, because the reference ends with this call while the handler is kept.
    if (aHandler != nullptr)
        aHandler->OnResizeEvent(WhileAlive(std::function<void(Platform::Vector2, float)>(
            [aLayout](Platform::Vector2, float) { aLayout(); })));
    // A resize event comes only with a new size, so without this call the layout could wait for a
    // long time.
    aLayout();
}

void UIElement::Awake()
{
    Initialize();
}

void UIElement::OnDestroy()
{
    // Tweens on this element's transform would otherwise write into a freed object.
    if (_t != nullptr)
        Platform::Tweens::KillTarget(_t);
    // WhileAlive holds only weak pointers to this token, so from here on its wrapped handlers do
    // nothing.
    _alive.reset();
}

void UIElement::Initialize()
{
    if (_isInitialized)
        return;
    _t = &GetTransform();
    _widget = GetComponent<Platform::UiWidget>();
    _isInitialized = true;
}

Platform::UiWidget* UIElement::Widget()
{
    Initialize();
    return _widget;
}

float UIElement::Alpha()
{
    Initialize();
    return _widget != nullptr ? _widget->alpha : 0.0f;
}

void UIElement::SetAlpha(float aAlpha)
{
    Initialize();
    if (_widget != nullptr)
        _widget->alpha = aAlpha;
}

void UIElement::SetActive(bool aActive)
{
    _active = aActive;
    Object().SetActive(aActive);
}

void UIElement::SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight,
                          float aBottom)
{
    // Offsets are signed: -10 for left and bottom with 10 for right and top makes the widget reach
    // 10 units past aObject on each side. The toolkit takes bottom before right and top, unlike
    // this method's parameters.
    if (Platform::UiWidget* widget = Widget())
        widget->SetAnchor(aObject, 0, Round(aLeft), 0, Round(aBottom), 1, Round(aRight), 1, Round(aTop));
}

void UIElement::SetAnchor(Platform::SceneObject* aObject, const Platform::Vector2& aPosition, float aLeft,
                          float aTop, float aRight, float aBottom)
{
    Platform::UiWidget* widget = Widget();
    if (widget == nullptr)
        return;
    // Half the size goes to either side of aPosition: a 100 × 40 widget at (0, 0) gets -50 and 50
    // across, -20 and 20 up and down. The size stays fixed only if left and right share one
    // relative value, and bottom and top another.
    const float w = widget->width, h = widget->height;
    widget->SetAnchor(aObject, aLeft, Round(aPosition.x - w / 2), aBottom, Round(aPosition.y - h / 2), aRight,
                      Round(aPosition.x + w / 2), aTop, Round(aPosition.y + h / 2));
}

void UIElement::PlayAnimation(AnimationKind aKind, const AnimationDelegate& aCallback)
{
    for (AnimationItem& row : animations)
    {
        if (row.kind != aKind || row.target == nullptr)
            continue;
        // Otherwise the earlier run of this row would go on writing the same value.
        row._tween.Kill();
        Platform::UiWidget* target = row.target;
        Platform::Transform* t = &target->GetTransform();
        Platform::Tween* tween = nullptr;
        switch (row.style)
        {
        case AnimationStyle::Position:
            // Applied at once, so the target does not show its old place until the first tween
            // step. The other styles do the same.
            t->SetLocalPosition(row.from);
            tween =
                Platform::Tweens::To([t] { return t->LocalPosition(); },
                                     [t](const Platform::Vector3& aValue) { t->SetLocalPosition(aValue); },
                                     row.to, row.duration)
                    ->SetTarget(t);
            break;
        case AnimationStyle::Scale:
            t->SetLocalScale(row.from);
            tween = Platform::Tweens::To([t] { return t->LocalScale(); },
                                         [t](const Platform::Vector3& aValue) { t->SetLocalScale(aValue); },
                                         row.to, row.duration)
                        ->SetTarget(t);
            break;
        case AnimationStyle::Alpha:
            target->alpha = row.from.x;
            tween = Platform::Tweens::To([target] { return target->alpha; },
                                         [target](float aValue) { target->alpha = aValue; }, row.to.x,
                                         row.duration)
                        ->SetTarget(target);
            break;
        }
        // Only a style outside the three known values gets here without a tween.
        if (tween == nullptr)
            continue;
        if (!row.curve.keys.empty())
            tween->SetEase(row.curve);
        // Three matching rows mean three calls, and no matching row means none, so a callback must
        // not count on running exactly once.
        if (aCallback)
            tween->OnComplete(aCallback);
        // Kept so that StopAnimation, or the next play of this row, can end it.
        row._tween = tween;
    }
}

void UIElement::StopAnimation(AnimationKind aKind)
{
    // The targets stay at the values they have reached, and the callback given to PlayAnimation
    // does not run for them.
    for (AnimationItem& row : animations)
        if (row.kind == aKind)
            row._tween.Kill();
}
} // namespace Verdalune
