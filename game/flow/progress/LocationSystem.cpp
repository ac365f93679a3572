/*
 * Drives each location once per frame through flags held on the Location itself. The first update
 * prepares the HUD; after that a locked location is left alone, a flagged completion is carried
 * out as a win, and a started one is played. Play advances the clock, passes progress to the HUD,
 * the statistics and the LocationService, and detects both endings, which meet in StopGame. The
 * HUD, touch stick and service are looked up when the system joins the engine and may be missing.
 */
#include "game/flow/progress/LocationSystem.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/progress/LevelEnd.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/world/effects/Feedback.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LocationSystem]";
}

void LocationSystem::AddedToEngine()
{
    KorNodeListSystem::AddedToEngine();
    // This and the two controllers below may stay null, so each use tests for it first.
    Service = LocationService::FromContainer(kTag);
    // The debriefing and game-over controllers are fetched here beside these once they exist.
    if (Menu* menu = Korvane::KorEngine::Get<Menu>())
    {
        _touchStick = menu->GetController<TouchStickController>();
        _ingame = menu->GetController<InGameController>();
    }
}

void LocationSystem::RemovedFromEngine()
{
    KorNodeListSystem::RemovedFromEngine();
    // Dropped so that no pointer to a menu controller or the service is held while the system is
    // outside the engine.
    _touchStick = nullptr;
    _ingame = nullptr;
    Service = nullptr;
}

void LocationSystem::Initialize()
{
    const Korvane::KorNodeList<LocationNode>* locations = Nodes<LocationNode>();
    if (locations == nullptr || locations->Count() == 0)
        return;
    if (_ingame == nullptr)
    {
        LevelEnd::SkipScreen("in-game", kTag);
        return;
    }
    // The HUD has one set of tree goals, so only the first location is bound.
    if (LocationNode* node = (*locations)[0])
        _ingame->BindTrees(node->Location->locationTarget);
}

void LocationSystem::Execute()
{
    ForEachNode<LocationNode>([this](LocationNode& aNode) { UpdateLocation(*aNode.Location); });
}

void LocationSystem::UpdateLocation(Location& aLocation)
{
    // Runs before the lock and start tests, so the HUD shows the level's time and empty progress
    // while play has not begun.
    if (!aLocation.isInitialized)
        FirstFrame(aLocation);
    if (aLocation.isLocked)
        return;
    if (aLocation.gameComplete)
    {
        StopGame(true);
        // From the next frame the lock returns early above, so the win is carried out once.
        aLocation.isLocked = true;
        aLocation.gameStarted = false;
        aLocation.gameComplete = false;
        return;
    }
    if (aLocation.gameStarted)
        Play(aLocation);
}

void LocationSystem::FirstFrame(Location& aLocation)
{
    if (_ingame != nullptr)
    {
        _ingame->SetLevelProgress(0);
        const float last = Service != nullptr ? Service->lastProgress : 0.0f;
        // The marker must be exceeded: a best of 0.02 stays hidden, while 0.4 is shown at 0.4.
        _ingame->SetShowPreviousProgress(last > PreviousProgressMarker);
        if (last > PreviousProgressMarker)
            _ingame->SetPreviousProgress(last);
        _ingame->SetTimeTotal(aLocation.timeLimit);
    }
    else if (!_reportedNoHud)
    {
        LevelEnd::SkipScreen("in-game", kTag);
        // Not cleared with a new location, so the missing HUD is reported here once per system
        // object, not once per level.
        _reportedNoHud = true;
    }
    aLocation.isInitialized = true;
    // Quarters are counted per level, so a new location reports its own from 25 again.
    _reportedQuarters = 0;
}

void LocationSystem::Play(Location& aLocation)
{
    aLocation.timer += Platform::Time::DeltaTime();
    aLocation.levelProgression = aLocation.CalcLocationProgress();
    ReportProgress(aLocation.levelProgression);
    if (_ingame != nullptr)
    {
        _ingame->SetLevelProgress(aLocation.levelProgression);
        _ingame->SetTime(aLocation.timeLimit - aLocation.timer);
    }
    // Only ever raised here, so a weaker try leaves the best progress in place for the next
    // restart's marker.
    if (Service != nullptr && aLocation.levelProgression > Service->lastProgress)
        Service->lastProgress = aLocation.levelProgression;
    // The limit itself still counts as play: with 45 seconds, the level is lost in the first frame
    // whose timer is above 45.
    if (aLocation.timer > aLocation.timeLimit)
    {
        aLocation.gameStarted = false;
        aLocation.gameComplete = false;
        StopGame(false);
    }
    if (aLocation.levelProgression > Location::CompleteProgress)
        aLocation.gameComplete = true;
}

void LocationSystem::ReportProgress(float aProgress)
{
    // The whole goal is reported as the level's completion; the quarters before it here.
    const int quarters = std::min(3, static_cast<int>(aProgress * 4.0f));
    // A loop, because one frame can cross several quarters: from 0.2 to 0.8 the count goes from 0
    // to 3, and 25, 50 and 75 are each reported in turn. Progress that falls back reports nothing
    // again.
    while (_reportedQuarters < quarters)
    {
        ++_reportedQuarters;
        StatsWrapper::LevelProgress(SaveBoxLoader::Load().displayLevelIndex, _reportedQuarters * 25);
    }
}

void LocationSystem::StopGame(bool aIsWin)
{
    Korvane::A::Log(aIsWin ? "Level complete." : "Time is up: level lost.", kTag);
    Feedback::LevelEnded(aIsWin);
    // The stick fades out but stays enabled: the next screen takes over.
    if (_touchStick != nullptr)
        _touchStick->SetVisible(false);
    if (_ingame != nullptr)
        _ingame->ShowProgressBar(false)->ShowCashBar(false)->ShowRestartButton(false)->ShowTreeBar(false);
    if (aIsWin)
        LevelEnd::OpenDebriefing(kTag);
    else
        LevelEnd::OpenGameOver(kTag);
    // Characters are stopped through their speed, since hiding the stick alone leaves it enabled.
    ForEachNode<CharacterMovementNode>([](CharacterMovementNode& aNode) { aNode.Movement->speed = 0; });
}
} // namespace Verdalune
