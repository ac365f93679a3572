/*
 * Moves the player through a fixed table of generated rows and lets the list animate the move.
 * Places count from the bottom: index 0 is rank #1000 and index 999 is rank #1, so a larger index
 * is a better rank. SetRange has to come before the Show it applies to; Show saves the new place
 * first and starts the animation after a short delay. When the travel ends the Next button
 * appears, and its press hides the view and later runs the callback.
 */
#include "game/ui/leadboard/LeadboardController.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "framework/utils/KorRandom.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/leadboard/LeadboardList.h"
#include "game/ui/leadboard/LeadboardRow.h"
#include "game/ui/leadboard/LeadboardView.h"
#include "game/ui/names/NameData.h"
#include "game/ui/names/NameGeneratorLoader.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"

#include <algorithm>
#include <string>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LeadboardController]";
constexpr float kDelay = 0.25f;
constexpr int kPushBackMin = 100;
constexpr int kPushBackMax = 200;
} // namespace

LeadboardController* LeadboardController::SetRange(int aFrom, int aTo)
{
    // The draw is made here and kept, so a second Show without a new SetRange moves by the same
    // amount again.
    _placeRange = Korvane::KorRandom::Range(aFrom, aTo);
    return this;
}

LeadboardController* LeadboardController::OnNext(CallbackDelegate aCallback)
{
    _nextCallback = std::move(aCallback);
    return this;
}

void LeadboardController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    _view =
        ObjectFactory::Create<LeadboardView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view != nullptr)
    {
        if (uiRoot != nullptr)
            _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
        _view->SetActive(false);
    }
    // Comes after the view is created, because the rows take their random flags from it; without a
    // view the flags stay empty.
    GenerateTable();
}

void LeadboardController::GenerateTable()
{
    const NameGenerator& names = NameGeneratorLoader::GetLite();
    const bool placeholders = names.NameCount() == 0;
    if (placeholders)
        Korvane::A::Warning("The name list is missing or empty: the leaderboard shows numbered players.",
                            kTag);
    _leadboardList.assign(RowCount, Row{});
    for (int i = 0; i < RowCount; ++i)
    {
        Row& row = _leadboardList[static_cast<std::size_t>(i)];
        row.flag = _view != nullptr ? _view->GetRandomFlag() : std::string();
        // The placeholder number equals the row's rank: index 0 becomes "Player 1000".
        row.name = placeholders ? "Player " + std::to_string(RowCount - i) : names.GetName();
        row.place = i;
    }
}

int LeadboardController::ReadPlace(int aSaved)
{
    // A saved 1200 becomes 999 and a saved -5 becomes 0.
    const int place = std::clamp(aSaved, 0, RowCount - 1);
    if (place != aSaved)
        Korvane::A::Warning(
            Korvane::A::Format("The saved leaderboard place {0} is outside 0..{1}; {2} is used.", aSaved,
                               RowCount - 1, place),
            kTag);
    return place;
}

void LeadboardController::Show()
{
    Subscribe(true);
    SaveBox& saveBox = SaveBoxLoader::Load();
    int current = ReadPlace(saveBox.leadboardPlace);
    // A saved 995 with a draw of 150 starts at 845 (#155), and a range of 30 then ends at 875
    // (#125). The lowest start is 990 - 200 = 790, so this step cannot go below 0.
    if (current >= TopZone)
        current -= Korvane::KorRandom::Range(kPushBackMin, kPushBackMax);
    // Kept inside the table, so a run of losses ends at the last place instead of below it.
    const int next = std::clamp(current + _placeRange, 0, RowCount - 1);
    _place = next;
    saveBox.leadboardPlace = next;
    // Written before the view is checked, so the move counts even when nothing can be shown.
    SaveBoxLoader::Write(saveBox);
    if (_view == nullptr)
        return;

    LeadboardList* list = _view->list;
    if (list != nullptr)
    {
        list->OnQuantity = [] { return RowCount; };
        list->OnRequestData = [this](int aIndex)
        {
            // The player replaces the generated row only in the answer; the table itself stays
            // unchanged for later shows.
            if (aIndex == _place)
                return Row{PlayerName, _view->GetLocationFlag(), _place};
            return _leadboardList[static_cast<std::size_t>(std::clamp(aIndex, 0, RowCount - 1))];
        };
    }
    // A repeated Show replaces the pending start, so only the latest move is animated.
    if (_startCall != nullptr)
        _startCall->Kill();
    _startCall =
        Korvane::KorDelayed::Call(kDelay,
                                  [this, current, next]
                                  {
                                      LeadboardList* board = _view->list;
                                      if (board == nullptr)
                                          return;
                                      // The floating row is filled before the travel, since the
                                      // list copies its flag, name and rank into the real row at
                                      // the end.
                                      if (LeadboardRow* row = board->currentRow)
                                      {
                                          if (row->sprFlag != nullptr)
                                              row->sprFlag->spriteName = _view->GetLocationFlag();
                                          if (row->lblName != nullptr)
                                              row->lblName->text = PlayerName;
                                          if (row->lblPlace != nullptr)
                                              row->lblPlace->text = "#" + std::to_string(RowCount - current);
                                      }
                                      // UpdateContent has to run before ToPlace: it resets the
                                      // scroll and the move indices that ToPlace sets.
                                      board->UpdateContent()
                                          ->ToPlace(current, next)
                                          ->OnCompleteAnimation([this] { _view->ShowNextButton(true); });
                                  });
    _view->Show();
}

void LeadboardController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void LeadboardController::Subscribe(bool aSubscribe)
{
    // The flag makes repeated calls harmless: two Shows in a row still add one handler.
    if (_view == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (aSubscribe)
        _nextHandle = _view->EventNext.Add([this] { NextHandler(); });
    else
        _view->EventNext.Remove(_nextHandle);
}

void LeadboardController::NextHandler()
{
    // Unsubscribing first means a further press during the closing delay does nothing until the
    // next Show.
    Subscribe(false);
    _view->ShowNextButton(false);
    _view->Hide();
    if (_nextCall != nullptr)
        _nextCall->Kill();
    _nextCall = Korvane::KorDelayed::Call(kDelay, [this] { Korvane::KorRunOnce(_nextCallback); });
}

void LeadboardController::RemovedFromEngine()
{
    // Both calls capture this controller, so neither may fire after its removal.
    for (const auto& call : {_startCall, _nextCall})
        if (call != nullptr)
            call->Kill();
    _startCall = _nextCall = nullptr;
    Subscribe(false);
    if (_view != nullptr)
    {
        // These delegates also reach back into the controller and its view, so they are dropped
        // before the view is destroyed.
        if (LeadboardList* list = _view->list)
        {
            list->OnQuantity = nullptr;
            list->OnRequestData = nullptr;
            list->OnCompleteAnimation(nullptr);
        }
        Platform::World::Current().Destroy(_view->Object());
    }
    _view = nullptr;
}
} // namespace Verdalune
