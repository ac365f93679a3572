#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/IUiEventHandler.h"

#include <string>

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class PreloaderView;

/// The clickable part of every screen control: turns the toolkit's pointer notifications into
/// five events, shrinks while held, and shows disabled and loading looks. A disabled trigger
/// raises nothing and does not animate.
class UIButtonTrigger : public Platform::Component, public Platform::IUiEventHandler
{
    PLATFORM_COMPONENT(UIButtonTrigger, Platform::Component)

    using TriggerDelegate = Korvane::KorEvent<>;

    TriggerDelegate EventOver;
    TriggerDelegate EventOut;
    TriggerDelegate EventDown;
    TriggerDelegate EventUp;
    TriggerDelegate EventClick;
    /// Raised for a click on any button, before its own EventClick: the one place where the game
    /// adds the click's sound and tick.
    static inline TriggerDelegate EventAnyClick;

    bool isAnimate = true;
    Platform::Ref<Platform::UiLabel> label;
    Platform::Ref<PreloaderView> preloader;
    Platform::Ref<Platform::UiSprite> icon;

    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool aLoading);
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool aDisabled);
    /// The widget's alpha (0 without a widget).
    float Alpha();
    void SetAlpha(float aAlpha);
    /// The x of the local scale; writing sets all three axes.
    float Scale();
    void SetScale(float aScale);
    Platform::UiWidget* Widget();
    bool Active() const { return _isActive; }
    void SetActive(bool aActive);
    /// The label's text, or "" without a label. Writing without a label warns and changes nothing.
    std::string Caption() const;
    void SetCaption(const std::string& aCaption);

    /// Runs once: caches transform and widget and stops the toolkit's button from tinting this one.
    virtual void Initialize();
    /// Alpha 0.5 when disabled (else 1), the scale tween only while enabled, the preloader only
    /// while loading, the icon only while not.
    void UpdateVisual();

    void OnUiPress(bool aPressed) override;
    void OnUiClick() override;
    void OnUiHover(bool aOver) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void PressTween(float aScale, float aDuration);

    Platform::TweenHandle _tween;
    bool _isActive = true;
    bool _isDisabled = false;
    bool _isLoading = false;
    Platform::Transform* _t = nullptr;
    Platform::UiWidget* _widget = nullptr;
    bool _isInitialized = false;
};
} // namespace Verdalune
