/*
 * Turns pointer notifications into button events and keeps the button's look in step with its
 * state. The state setters store a flag and call UpdateVisual, which rewrites the whole look from
 * both flags. Methods that need the cached transform or widget call Initialize first, so they work
 * before Awake has run. The pointer handlers check only the disabled flag.
 */
#include "game/ui/kit/UIButtonTrigger.h"

#include "framework/log/A.h"
#include "game/ui/kit/PreloaderView.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTweenScale.h"

PLATFORM_DEFINE_TYPE(Verdalune::UIButtonTrigger, "UIButtonTrigger", PLATFORM_FIELD(isAnimate),
                     PLATFORM_FIELD(label), PLATFORM_FIELD(preloader), PLATFORM_FIELD(icon))

namespace Verdalune
{
void UIButtonTrigger::Awake()
{
    Initialize();
}

void UIButtonTrigger::OnDestroy()
{
    // The press tween's target is the transform, so the KillTarget call below does not cover it;
    // that one ends the alpha fades of UIButtonTriggerExtension, whose target is this trigger.
    _tween.Kill();
    Platform::Tweens::KillTarget(this);
}

void UIButtonTrigger::Initialize()
{
    if (_isInitialized)
        return;
    _t = &GetTransform();
    _widget = GetComponent<Platform::UiWidget>();
    if (auto* button = GetComponent<Platform::UiButton>())
        button->tweenTarget = nullptr;
    _isInitialized = true;
}

void UIButtonTrigger::SetIsLoading(bool aLoading)
{
    // Loading changes the look only; to block clicks as well, the trigger must also be disabled.
    _isLoading = aLoading;
    UpdateVisual();
}

void UIButtonTrigger::SetIsDisabled(bool aDisabled)
{
    Initialize();
    _isDisabled = aDisabled;
    UpdateVisual();
}

float UIButtonTrigger::Alpha()
{
    Initialize();
    return _widget != nullptr ? _widget->alpha : 0.0f;
}

void UIButtonTrigger::SetAlpha(float aAlpha)
{
    Initialize();
    if (_widget != nullptr)
        _widget->alpha = aAlpha;
}

float UIButtonTrigger::Scale()
{
    Initialize();
    return _t->LocalScale().x;
}

void UIButtonTrigger::SetScale(float aScale)
{
    Initialize();
    _t->SetLocalScale({aScale, aScale, aScale});
}

Platform::UiWidget* UIButtonTrigger::Widget()
{
    Initialize();
    return _widget;
}

void UIButtonTrigger::SetActive(bool aActive)
{
    // Active() returns this stored value, so a change made directly on the scene object does not
    // show in it.
    _isActive = aActive;
    Object().SetActive(aActive);
}

std::string UIButtonTrigger::Caption() const
{
    return label != nullptr ? label->text : std::string();
}

void UIButtonTrigger::SetCaption(const std::string& aCaption)
{
    if (label == nullptr)
    {
        Korvane::A::Warning("Button `" + Object().Name() + "` has no assigned label!", "[ButtonTrigger]");
        return;
    }
    label->text = aCaption;
}

void UIButtonTrigger::UpdateVisual()
{
    // Replaces whatever alpha was there, so a change of the loading state also resets an alpha set
    // through SetAlpha.
    SetAlpha(_isDisabled ? 0.5f : 1.0f);
    if (auto* pulse = GetComponent<Platform::UiTweenScale>())
        pulse->SetEnabled(!_isDisabled);
    if (preloader != nullptr)
        preloader->Object().SetActive(_isLoading);
    if (icon != nullptr)
        icon->Object().SetActive(!_isLoading);
}

void UIButtonTrigger::PressTween(float aScale, float aDuration)
{
    Initialize();
    // Press and release share one handle, so a quick tap never leaves two tweens writing the
    // scale. The release starts from the scale reached so far, say from 0.95 back to 1.
    _tween.Kill();
    _tween = UITransformTweens::DoScale(_t, {aScale, aScale, aScale}, aDuration)
                 ->SetEase(Platform::Ease::OutCubic);
}

void UIButtonTrigger::OnUiPress(bool aPressed)
{
    if (_isDisabled)
        return;
    // Shrinks to 0.9 in 0.1 seconds and returns to 1 more slowly, in 0.25.
    if (isAnimate)
        PressTween(aPressed ? 0.9f : 1.0f, aPressed ? 0.1f : 0.25f);
    (aPressed ? EventDown : EventUp).Raise();
}

void UIButtonTrigger::OnUiClick()
{
    if (_isDisabled)
        return;
    EventAnyClick.Raise();
    EventClick.Raise();
}

void UIButtonTrigger::OnUiHover(bool aOver)
{
    if (!_isDisabled)
        (aOver ? EventOver : EventOut).Raise();
}
} // namespace Verdalune
