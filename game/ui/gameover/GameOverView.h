#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/TwoButtonPopupView.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
class UIButtonTrigger;

/// The level-lost screen: a dimmed background, the level number at the top and a popup with the
/// restart button (and a skip button the game keeps faded out).
class GameOverView : public TwoButtonPopupView
{
    PLATFORM_COMPONENT(GameOverView, TwoButtonPopupView)

public:
    using GameOverViewDelegate = Korvane::KorEvent<>;

    GameOverViewDelegate EventRestart;
    GameOverViewDelegate EventSkip;

    Platform::Ref<UIButtonTrigger> btnRestart;
    Platform::Ref<UIButtonTrigger> btnSkip;

    GameOverView() : TwoButtonPopupView(0.5f) {}

    GameOverView* Show();
    GameOverView* Hide();
    void ShowSkipButton(bool aVisible) { FadeSecondButton(aVisible); }
    void ShowRestartButton(bool aVisible) { FadeMainButton(aVisible); }

    std::vector<ViewPart> RequiredParts() const;

protected:
    UIButtonTrigger* MainButton() const override { return btnRestart.Get(); }
    UIButtonTrigger* SecondButton() const override { return btnSkip.Get(); }
    Korvane::KorEvent<>& MainEvent() override { return EventRestart; }
    Korvane::KorEvent<>& SecondEvent() override { return EventSkip; }
};
} // namespace Verdalune
