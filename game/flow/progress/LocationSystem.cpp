#include "game/flow/progress/LocationSystem.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/progress/LevelEnd.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "platform/time/Time.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LocationSystem]";
}

void LocationSystem::AddedToEngine()
{
    Service = LocationService::FromContainer(kTag);
    _locationNodes = Korvane::KorEngine::GetNodes<LocationNode>();
    _characters = Korvane::KorEngine::GetNodes<CharacterMovementNode>();
    // The HUD, debriefing and game-over controllers are fetched here beside the touch stick once
    // those screens exist.
    if (Menu* menu = Korvane::KorEngine::Get<Menu>())
        _touchStick = menu->GetController<TouchStickController>();
}

void LocationSystem::RemovedFromEngine()
{
    if (_locationNodes != nullptr)
        Korvane::KorEngine::ReleaseNodes<LocationNode>(_locationNodes);
    if (_characters != nullptr)
        Korvane::KorEngine::ReleaseNodes<CharacterMovementNode>(_characters);
    _locationNodes.reset();
    _characters.reset();
    _touchStick = nullptr;
    Service = nullptr;
}

void LocationSystem::Initialize()
{
    if (_locationNodes == nullptr || _locationNodes->Count() == 0)
        return;
    // InGameController::BindTrees(location's goals) binds the HUD's tree bar here.
    LevelEnd::SkipScreen("in-game", kTag);
}

void LocationSystem::Execute()
{
    if (_locationNodes == nullptr)
        return;
    const std::shared_ptr<Korvane::KorNodeList<LocationNode>> nodes = _locationNodes;
    for (int i = nodes->Count() - 1; i >= 0; --i)
        if (LocationNode* node = (*nodes)[i])
            UpdateLocation(*node->Location);
}

void LocationSystem::UpdateLocation(Location& aLocation)
{
    if (!aLocation.isInitialized)
        FirstFrame(aLocation);
    if (aLocation.isLocked)
        return;
    if (aLocation.gameComplete)
    {
        StopGame(true);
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
    // The HUD's progress (0), its previous-progress marker (shown at Service->lastProgress when
    // that exceeds PreviousProgressMarker, hidden otherwise) and its total time (timeLimit) are
    // set here through InGameController.
    if (!_reportedNoHud)
        LevelEnd::SkipScreen("in-game", kTag);
    _reportedNoHud = true;
    aLocation.isInitialized = true;
}

void LocationSystem::Play(Location& aLocation)
{
    aLocation.timer += Platform::Time::DeltaTime();
    aLocation.levelProgression = aLocation.CalcLocationProgress();
    // The HUD's progress (levelProgression) and remaining time (timeLimit - timer) go here.
    if (Service != nullptr && aLocation.levelProgression > Service->lastProgress)
        Service->lastProgress = aLocation.levelProgression;
    if (aLocation.timer > aLocation.timeLimit)
    {
        aLocation.gameStarted = false;
        aLocation.gameComplete = false;
        StopGame(false);
    }
    if (aLocation.levelProgression > Location::CompleteProgress)
        aLocation.gameComplete = true;
}

void LocationSystem::StopGame(bool aIsWin)
{
    Korvane::A::Log(aIsWin ? "Level complete." : "Time is up: level lost.", kTag);
    if (_touchStick != nullptr)
        _touchStick->Hide();
    // The HUD's progress bar, cash bar, restart button and tree bar hide here, and the debriefing
    // (a win) or the game-over screen (a loss) opens.
    LevelEnd::SkipScreen(aIsWin ? "debriefing" : "game-over", kTag);
    if (_characters != nullptr)
        for (int i = _characters->Count() - 1; i >= 0; --i)
            if (CharacterMovementNode* node = (*_characters)[i])
                node->Movement->speed = 0;
}
} // namespace Verdalune
