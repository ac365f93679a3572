/*
 * Shared steps for ending a level, kept as stateless static functions that look up the menu or the
 * locations through KorEngine at the moment of the call. A missing menu or controller is
 * tolerated: a screen that should open is logged as skipped, while a control that should be hidden
 * is passed over silently. OpenLeaderboard takes a callback, which lets the caller choose the
 * screen that follows it.
 */
#include "game/flow/progress/LevelEnd.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/progress/LocationNode.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/touchstick/TouchStickController.h"

namespace Verdalune
{
void LevelEnd::StopTouchStick()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* stick = menu != nullptr ? menu->GetController<TouchStickController>() : nullptr)
        stick->SetEnable(false)->SetVisible(false)->Reset();
}

void LevelEnd::StopLocations()
{
    const auto nodes = Korvane::KorEngine::GetNodes<LocationNode>();
    for (int i = nodes->Count() - 1; i >= 0; --i)
        if (LocationNode* node = (*nodes)[i])
        {
            // Clearing gameStarted stops the clock, and isLocked makes LocationSystem return
            // before it looks at gameComplete, so a completion already flagged can't open a second
            // ending.
            node->Location->gameStarted = false;
            node->Location->isLocked = true;
        }
}

void LevelEnd::SkipScreen(const char* aScreen, const char* aSender)
{
    Korvane::A::Verbose(Korvane::A::Format("No {0} screen yet: skipped.", aScreen), aSender);
}

void LevelEnd::OpenLeaderboard(int aFrom, int aTo, std::function<void()> aNext, const char* aSender)
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    auto* board = menu != nullptr ? menu->GetController<LeadboardController>() : nullptr;
    if (board == nullptr)
    {
        SkipScreen("leaderboard", aSender);
        // The chain must go on without a leaderboard, or the level would end with no screen after
        // it.
        if (aNext)
            aNext();
        return;
    }
    // The range and the callback are set before Show, so the board has both when it opens.
    board->SetRange(aFrom, aTo)->OnNext(std::move(aNext))->Show();
}

namespace
{
// Null both without a menu and without that controller in it, so callers need a single test.
template <class T>
T* Screen()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    return menu != nullptr ? menu->GetController<T>() : nullptr;
}
} // namespace

void LevelEnd::OpenDebriefing(const char* aSender)
{
    if (auto* screen = Screen<DebriefingController>())
        screen->Show();
    else
        SkipScreen("debriefing", aSender);
}

void LevelEnd::OpenGameOver(const char* aSender)
{
    if (auto* screen = Screen<GameOverController>())
        screen->Show();
    else
        SkipScreen("game-over", aSender);
}

void LevelEnd::HidePlayScreens(bool aAll)
{
    if (auto* hud = Screen<InGameController>())
    {
        // Hidden for a win and a loss alike; the tree bar goes only when aAll is set.
        hud->ShowRestartButton(false)->ShowProgressBar(false);
        if (aAll)
            hud->ShowTreeBar(false);
    }
    if (auto* bars = Screen<HealthBarController>())
        bars->Hide();
}

void LevelEnd::Notify(const char* aText, const char* aSender)
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* popup = menu != nullptr ? menu->GetController<PopupNotifyController>() : nullptr)
        popup->SetDescription(aText)->Show();
    else
        SkipScreen("popup notification", aSender);
}
} // namespace Verdalune
