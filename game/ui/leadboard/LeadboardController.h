#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "game/ui/leadboard/LeadboardList.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class LeadboardView;

/// The leaderboard after a level: 1000 invented players generated once per run and the player's
/// row moving by the range given to SetRange. The move is stored in the save record at once; Next
/// closes the board and runs the one-shot callback 0.25 s later.
class LeadboardController : public Korvane::ISystem, public IController
{
public:
    using CallbackDelegate = std::function<void()>;

    static constexpr const char* ViewPath = "UI/LeadboardView/LeadboardView";
    static constexpr int RowCount = 1000;
    /// A player this close to the top is first sent back, so there is always room to rise.
    static constexpr int TopZone = RowCount - 10;
    static constexpr const char* PlayerName = "YOU";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<LeadboardController>& aTable)
    {
        aTable.Field(&LeadboardController::uiRoot);
    }

    /// The move of the next Show: a random whole number from aFrom to aTo, both included
    /// (negative for a fall).
    LeadboardController* SetRange(int aFrom, int aTo);
    /// One-shot: runs 0.25 s after Next is pressed.
    LeadboardController* OnNext(CallbackDelegate aCallback);
    void Show() override;
    void Hide() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    LeadboardView* View() const { return _view; }
    const std::vector<Row>& Table() const { return _leadboardList; }
    int PlaceRange() const { return _placeRange; }

private:
    void GenerateTable();
    void Subscribe(bool aSubscribe);
    void NextHandler();
    /// The saved place, brought into 0..RowCount − 1 with a warning when the record holds another.
    static int ReadPlace(int aSaved);

    Platform::Ref<LeadboardView> _view;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _nextHandle = 0;
    std::vector<Row> _leadboardList;
    int _placeRange = 0;
    int _place = 0;
    CallbackDelegate _nextCallback;
    std::shared_ptr<Korvane::DelayedCall<>> _startCall;
    std::shared_ptr<Korvane::DelayedCall<>> _nextCall;
};
} // namespace Verdalune
