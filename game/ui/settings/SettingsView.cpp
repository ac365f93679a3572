/*
 * Presents the settings popup and turns clicks on its buttons and switches into its own events,
 * leaving every decision to the listener. Awake binds the widgets to a DialogEntrance, which plays
 * the opening and closing. Show subscribes to the controls before opening, and Hide unsubscribes
 * before closing, so clicks during the closing animation raise nothing. _handles and
 * _isHasHandlers keep the two steps paired, and OnDestroy unsubscribes a view destroyed while
 * open.
 */
#include "game/ui/settings/SettingsView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "game/ui/settings/SettingsToggle.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::SettingsView, "SettingsView", PLATFORM_FIELD(top), PLATFORM_FIELD(popup),
                     PLATFORM_FIELD(background), PLATFORM_FIELD(lblVersion), PLATFORM_FIELD(btnClose),
                     PLATFORM_FIELD(btnRestorePurchases), PLATFORM_FIELD(btnRateUs),
                     PLATFORM_FIELD(toggleSounds), PLATFORM_FIELD(toggleVibro))

namespace Verdalune
{
namespace
{
constexpr float kFade = 0.25f;
} // namespace

void SettingsView::Awake()
{
    UIElement::Awake();
    // Injection has to precede the layout call below, which takes resizeScreenHandler. The
    // entrance is bound before it too, since the layout callback works on the entrance.
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    _entrance.Bind(Widget(), background, popup, top);
    LayoutNowAndOnResize(resizeScreenHandler, [this] { _entrance.Layout(); });
}

void SettingsView::OnDestroy()
{
    Subscribe(false);
    _entrance.Kill();
    _tweenRestorePurchases.Kill();
    UIElement::OnDestroy();
}

void SettingsView::Subscribe(bool aSubscribe)
{
    if (aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        // Handles were stored only for controls that exist, so k advances only for those, in the
        // order used when adding: close, restore, rate-us, sounds, vibration. With no restore
        // button, for example, rate-us has index 1 and sounds index 2. Changing one order without
        // the other would remove the wrong handles.
        std::size_t k = 0;
        for (UIButtonTrigger* button : {btnClose, btnRestorePurchases, btnRateUs})
            if (button != nullptr)
                button->EventClick.Remove(_handles[k++]);
        for (SettingsToggle* toggle : {toggleSounds, toggleVibro})
            if (toggle != nullptr)
                toggle->EventChange.Remove(_handles[k++]);
        _handles.clear();
        return;
    }
    if (btnClose != nullptr)
        _handles.push_back(btnClose->EventClick.Add([this] { EventClose.Raise(); }));
    if (btnRestorePurchases != nullptr)
        _handles.push_back(btnRestorePurchases->EventClick.Add([this] { EventRestorePurchases.Raise(); }));
    if (btnRateUs != nullptr)
        _handles.push_back(btnRateUs->EventClick.Add([this] { EventRateUs.Raise(); }));
    if (toggleSounds != nullptr)
        _handles.push_back(toggleSounds->EventChange.Add([this](SettingsToggle* aToggle)
                                                         { EventToggleSounds.Raise(aToggle); }));
    if (toggleVibro != nullptr)
        _handles.push_back(toggleVibro->EventChange.Add([this](SettingsToggle* aToggle)
                                                        { EventToggleVibro.Raise(aToggle); }));
}

SettingsView* SettingsView::Show()
{
    Subscribe(true);
    SetActive(true);
    if (btnClose != nullptr)
    {
        btnClose->SetAlpha(1);
        btnClose->SetActive(true);
    }
    _entrance.Show();
    return this;
}

SettingsView* SettingsView::Hide()
{
    Subscribe(false);
    // Deactivation waits for the entrance to finish; doing it straight away would cut the closing
    // animation off.
    _entrance.Hide([this] { SetActive(false); });
    return this;
}

void SettingsView::SetVersion(const std::string& aValue)
{
    if (lblVersion != nullptr)
        lblVersion->text = aValue;
}

std::string SettingsView::Version() const
{
    return lblVersion != nullptr ? lblVersion->text : std::string();
}

void SettingsView::ShowRestorePurchases(bool aVisible)
{
    if (btnRestorePurchases == nullptr)
        return;
    // Stopping the earlier fade also matters for its completion: a fade-out still running would
    // otherwise deactivate a button that has just been shown.
    _tweenRestorePurchases.Kill();
    if (aVisible)
    {
        btnRestorePurchases->SetActive(true);
        _tweenRestorePurchases = UIButtonTriggerExtension::DoAlpha(btnRestorePurchases, 0, 1, kFade)
                                     ->SetEase(Platform::Ease::OutSine);
        return;
    }
    UIButtonTrigger* button = btnRestorePurchases;
    // The button stays active while it fades and is switched off only at alpha 0.
    _tweenRestorePurchases = UIButtonTriggerExtension::DoAlpha(btnRestorePurchases, 0, kFade)
                                 ->SetEase(Platform::Ease::InSine)
                                 ->OnComplete([button] { button->SetActive(false); });
}
} // namespace Verdalune
