#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/dialog/DialogEntrance.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class SettingsToggle;
class UIButtonTrigger;

/// The settings popup: the sounds and vibration switches, the version line, the rate-us and close
/// buttons and a restore-purchases button that stays hidden.
class SettingsView : public UIElement
{
    PLATFORM_COMPONENT(SettingsView, UIElement)

    using SettingsViewDelegate = Korvane::KorEvent<>;
    using SettingsToggleDelegate = Korvane::KorEvent<SettingsToggle*>;

    SettingsViewDelegate EventClose;
    SettingsViewDelegate EventRestorePurchases;
    SettingsViewDelegate EventRateUs;
    SettingsToggleDelegate EventToggleSounds;
    SettingsToggleDelegate EventToggleVibro;

    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<Platform::UiLabel> lblVersion;
    Platform::Ref<UIButtonTrigger> btnClose;
    Platform::Ref<UIButtonTrigger> btnRestorePurchases;
    Platform::Ref<UIButtonTrigger> btnRateUs;
    Platform::Ref<SettingsToggle> toggleSounds;
    Platform::Ref<SettingsToggle> toggleVibro;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<SettingsView>& aTable)
    {
        aTable.Field(&SettingsView::resizeScreenHandler);
    }

    SettingsView* Show();
    /// Closes the popup and deactivates the view when the title bar has left.
    SettingsView* Hide();
    void SetVersion(const std::string& aValue);
    std::string Version() const;
    void ShowRestorePurchases(bool aVisible);

    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe(bool aSubscribe);

    DialogEntrance _entrance;
    bool _isHasHandlers = false;
    std::vector<Korvane::KorEventHandle> _handles;
    Platform::TweenHandle _tweenRestorePurchases;
};
} // namespace Verdalune
