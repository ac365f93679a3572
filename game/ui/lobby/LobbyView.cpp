/*
 * Slides the lobby's top and bottom groups in and out while fading the whole screen, and passes
 * button clicks on as the view's own events. Awake sets up the layout and repeats it on a resize.
 * Show connects the buttons before animating, and Hide disconnects them first, so clicks during
 * the closing raise nothing. The three tweens share one duration, which lets the end of the fade
 * stand for the end of the whole closing.
 */
#include "game/ui/lobby/LobbyView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/LevelLabel.h"
#include "game/ui/kit/ScreenEdges.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "game/ui/lobby/UpgradeButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"

#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::LobbyView, "LobbyView", PLATFORM_FIELD(top), PLATFORM_FIELD(bottom),
                     PLATFORM_FIELD(lblLevel), PLATFORM_FIELD(btnSettings), PLATFORM_FIELD(btnUpgradeSize),
                     PLATFORM_FIELD(btnUpgradeSpeed))

namespace Verdalune
{
using Platform::Ease;

namespace
{
constexpr float kDuration = 0.5f;
} // namespace

// Pairs each field's name with its current pointer, so an unassigned part appears as null under
// its own name.
std::vector<ViewPart> LobbyView::RequiredParts() const
{
    return {{"top", top.Get()},
            {"bottom", bottom.Get()},
            {"lblLevel", lblLevel.Get()},
            {"btnSettings", btnSettings.Get()},
            {"btnUpgradeSize", btnUpgradeSize.Get()},
            {"btnUpgradeSpeed", btnUpgradeSpeed.Get()}};
}

void LobbyView::Awake()
{
    UIElement::Awake();
    // Injection has to come before the layout call, which takes the injected resizeScreenHandler.
    // Without an injector that field isn't filled in here.
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    LayoutNowAndOnResize(resizeScreenHandler, [this] { UpdateVisual(); });
}

void LobbyView::UpdateVisual()
{
    ScreenEdges::PlaceTop(Widget(), top);
    ScreenEdges::PlaceBottom(Widget(), bottom);
}

void LobbyView::SetCurrentLevel(int aLevel)
{
    _currentLevel = aLevel;
    if (lblLevel != nullptr)
        lblLevel->text = LevelLabelText(aLevel);
}

void LobbyView::Subscribe(bool aSubscribe)
{
    // All three buttons must be present, or none is connected; the flag then stays unchanged, so a
    // later call can still connect them.
    if (aSubscribe == _isHasHandlers || btnSettings == nullptr || btnUpgradeSize == nullptr ||
        btnUpgradeSpeed == nullptr)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        btnSettings->EventClick.Remove(_settingsHandle);
        btnUpgradeSize->EventClick.Remove(_sizeHandle);
        btnUpgradeSpeed->EventClick.Remove(_speedHandle);
        return;
    }
    _settingsHandle = btnSettings->EventClick.Add([this] { EventSettings.Raise(); });
    _sizeHandle = btnUpgradeSize->EventClick.Add([this] { EventUpgradeSize.Raise(); });
    _speedHandle = btnUpgradeSpeed->EventClick.Add([this] { EventUpgradeSpeed.Raise(); });
}

LobbyView* LobbyView::Show()
{
    Subscribe(true);
    SetActive(true);
    Platform::UiWidget* view = Widget();
    // The tweens of an unfinished Hide are stopped, so they don't pull against the new ones over
    // the same positions and alpha.
    _tweenTop.Kill();
    _tweenBottom.Kill();
    _tweenAlpha.Kill();
    // With a part missing the view is already active and simply appears without the animation.
    if (view == nullptr || top == nullptr || bottom == nullptr)
        return this;
    // Start and end are worked out from the current view and group at each Show, so the slide fits
    // the present screen size.
    _tweenBottom = UIWidgetExtension::DoPosition(bottom, {0, ScreenEdges::OutsideBottom(view, bottom), 0},
                                                 {0, ScreenEdges::InsideBottom(view, bottom), 0}, kDuration)
                       ->SetEase(Ease::OutCubic);
    _tweenTop = UIWidgetExtension::DoPosition(top, {0, ScreenEdges::OutsideTop(view, top), 0},
                                              {0, ScreenEdges::InsideTop(view, top), 0}, kDuration)
                    ->SetEase(Ease::OutCubic);
    _tweenAlpha = UIWidgetExtension::DoAlpha(view, 0, 1, kDuration)->SetEase(Ease::OutSine);
    return this;
}

LobbyView* LobbyView::Hide()
{
    Subscribe(false);
    Platform::UiWidget* view = Widget();
    _tweenTop.Kill();
    _tweenBottom.Kill();
    _tweenAlpha.Kill();
    // No tween can run to its end here, so the view goes inactive at once instead of in a
    // completion callback.
    if (view == nullptr || top == nullptr || bottom == nullptr)
    {
        SetActive(false);
        return this;
    }
    _tweenBottom =
        UIWidgetExtension::DoPosition(bottom, {0, ScreenEdges::OutsideBottom(view, bottom), 0}, kDuration)
            ->SetEase(Ease::OutCubic);
    _tweenTop = UIWidgetExtension::DoPosition(top, {0, ScreenEdges::OutsideTop(view, top), 0}, kDuration)
                    ->SetEase(Ease::OutCubic);
    // Deactivation waits for the fade, which ends together with both slides after 0.5 s; earlier
    // it would cut them short.
    _tweenAlpha = UIWidgetExtension::DoAlpha(view, 0, kDuration)
                      ->SetEase(Ease::OutCubic)
                      ->OnComplete([this] { SetActive(false); });
    return this;
}
} // namespace Verdalune
