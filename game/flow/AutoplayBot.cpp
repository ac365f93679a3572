#include "game/flow/AutoplayBot.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/autoplay/Headings.h"
#include "game/flow/autoplay/RouteGrid.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/GameOverTrigger.h"
#include "game/flow/progress/Location.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/debriefing/DebriefingView.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/gameover/GameOverView.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/leadboard/LeadboardView.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/lobby/UpgradeButton.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "game/world/common/Player.h"
#include "game/world/painting/GroundChecker.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/plants/Plant.h"
#include "game/world/plants/TreeCollider.h"
#include "game/world/watergun/WaterGun.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

PLATFORM_DEFINE_TYPE(Verdalune::AutoplayBot, "AutoplayBot", PLATFORM_FIELD(minHoldTime),
                     PLATFORM_FIELD(maxHoldTime), PLATFORM_FIELD(minLiftTime), PLATFORM_FIELD(maxLiftTime),
                     PLATFORM_FIELD(retargetInterval), PLATFORM_FIELD(minTargetDistance),
                     PLATFORM_FIELD(solidMargin), PLATFORM_FIELD(hazardMargin), PLATFORM_FIELD(searchStep),
                     PLATFORM_FIELD(dragRadii), PLATFORM_FIELD(fingerSpeed), PLATFORM_FIELD(turnRate))

namespace Verdalune
{
namespace
{
using Korvane::A;
using Platform::Vector2;
using Platform::Vector3;

constexpr const char* kTag = "[Autoplay]";
// Not 0: a desktop run maps the mouse onto touch 0, and a click must not take over the bot's finger.
constexpr int kFingerId = 5;
// Frames a press may wait for the stick to take it before the finger lifts and tries again.
constexpr int kPressPatience = 5;
// Seconds between two checks that a held press really moves the character.
constexpr float kProgressInterval = 1.5f;
// World units the character must cover per check, else the target counts as out of reach.
constexpr float kMinProgress = 1;
constexpr std::size_t kMaxRejected = 64;
// A plant is watered as a player does it: walk at it until the stream lands on it, creeping over the
// last stretch, then let go and hold still while the water soaks its ground; too close, and the bot
// backs off first, the stream landing beyond the plant.
constexpr float kSoakReach = 0.15f;
constexpr float kCreepStretch = 1.5f;
constexpr float kCreepRadii = 0.25f;
// Seconds the finger stays up over a plant waiting for it to drink; a shot paints only where the
// ground is still dry, so a stream that missed is walked back and brought in again, and after a
// few misses the plant is left for later.
constexpr float kSoakPatience = 0.6f;
constexpr int kSoakTries = 3;
// Where the stream lands when the gun says nothing: about this far ahead.
constexpr float kStreamReach = 3.4f;
// A screen is read for this long before the first tap: its buttons slide and fade in.
constexpr float kScreenLook = 0.8f;
// Seconds between two taps, and taps on upgrade cards per lobby at most.
constexpr float kTapGap = 0.4f;
constexpr int kMaxLobbyTaps = 8;
// World units of a route cell, and how close a waypoint counts as reached.
constexpr float kCellSize = 1;
// Mask samples the dry-ground search looks at per frame (4096 in all on a 512 mask): a look
// spread over a few frames keeps each frame's cost flat.
constexpr int kSearchBudget = 512;
constexpr float kWaypointReach = 1.2f;
// How far ahead the straight walker looks for the ground's end before it turns back.
constexpr float kStraightLookAhead = 3;

using Headings::DeltaAngle;
using Headings::YawTowards;

Vector3 Ahead(const Vector3& aFrom, float aYaw, float aDistance)
{
    const float radians = aYaw * Platform::Math::Deg2Rad;
    return aFrom + Vector3(std::sin(radians), 0, std::cos(radians)) * aDistance;
}

float Flat(const Vector3& aFrom, const Vector3& aTo)
{
    return glm::length(Vector2(aTo.x - aFrom.x, aTo.z - aFrom.z));
}

bool IsBelow(const Platform::SceneObject* aObject, const Platform::SceneObject& aAncestor)
{
    for (; aObject != nullptr; aObject = aObject->Parent())
        if (aObject == &aAncestor)
            return true;
    return false;
}

template <class T>
T* Screen()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    return menu != nullptr ? menu->GetController<T>() : nullptr;
}

// A button a finger can use now: shown, not faded, not disabled.
bool IsUsable(const UIButtonTrigger* aButton)
{
    return aButton != nullptr && aButton->Object().ActiveInHierarchy() && !aButton->IsDisabled() &&
           aButton->GetComponent<Platform::UiWidget>() != nullptr &&
           aButton->GetComponent<Platform::UiWidget>()->FinalAlpha() > 0.9f;
}

std::string Seconds(float aSeconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(aSeconds));
    return text;
}
} // namespace

// What outlives the bot: the levels played, for the closing report and the exit code.
struct AutoplayBot::Run
{
    std::vector<LevelResult> results;
    bool finished = false;
};

AutoplayBot::AutoplayBot()
    : _script(std::make_unique<Platform::ScriptedInput>()), _run(std::make_shared<Run>())
{
}

AutoplayBot::~AutoplayBot() = default;

bool AutoplayBot::IsWanted()
{
    return Platform::Application::Config().autoplay;
}

const std::vector<LevelResult>& AutoplayBot::Results() const
{
    return _run->results;
}

float AutoplayBot::Range(float aMin, float aMax)
{
    return std::uniform_real_distribution<float>(aMin, aMax)(_random);
}

void AutoplayBot::Start()
{
    if (!IsWanted())
        return;
    const Platform::AppConfig& config = Platform::Application::Config();
    Platform::Input::AttachSource(*_script);
    _attached = true;
    _lastFrame = std::chrono::steady_clock::now();
    A::Log(config.autoplayStraight ? "Playing by itself, walking straight ahead and spraying."
                                   : "Playing by itself: touches go to the stick and the screens' buttons.",
           kTag, this);
    if (config.levels <= 0 && config.report.empty())
        return;
    // The run's verdict: also when --frames ends it before the last level is done.
    Platform::Application::AddRunEndReport(
        [run = _run, levels = config.levels, report = config.report]
        {
            if (!report.empty())
            {
                std::string error;
                if (CampaignReport::Write(report, run->results, error))
                    A::Log("Report of " + std::to_string(run->results.size()) + " levels written to " +
                               report + ".",
                           kTag);
                else
                    A::Error(error + ".", kTag);
            }
            if (levels > 0 && !run->finished)
            {
                A::Error(Korvane::A::Format("The run ended after {0} of the {1} levels asked for.",
                                            static_cast<int>(run->results.size()), levels),
                         kTag);
                Platform::Application::Quit(1);
            }
        });
}

void AutoplayBot::OnDestroy()
{
    if (_attached)
        Platform::Input::DetachSource(*_script);
    _attached = false;
}

bool AutoplayBot::FindLevel()
{
    // Checked every frame: a level change destroys the player and the ground under the bot.
    Platform::World& world = Platform::World::Current();
    if (_levelManager == nullptr)
        _levelManager = world.FindComponent<LevelManager>();
    _stick = Screen<TouchStickController>();
    const bool levelIn = _levelManager != nullptr && _levelManager->IsLevelLoaded() &&
                         (_levelManager->Loader() == nullptr || !_levelManager->Loader()->IsBusy());
    // The level's ground and player are searched for only when the references have gone: a
    // search walks every component of the world, which a grown level has tens of thousands of.
    if (!levelIn)
    {
        _painter = nullptr;
        _player = nullptr;
        _inLevel = false;
    }
    else
    {
        if (_painter == nullptr)
            _painter = world.FindComponent<GroundPainter>();
        if (_player == nullptr)
            if (const Player* player = world.FindComponent<Player>())
                _player = &player->GetTransform();
    }
    const bool ready = _stick != nullptr && _stick->View() != nullptr && _painter != nullptr &&
                       _player != nullptr && _painter->PixelCount() > 0;
    if (ready && !_inLevel)
        BeginLevel();
    return ready;
}

void AutoplayBot::BeginLevel()
{
    // Each level starts the bot's draws afresh: a level played again is played the same way.
    _random.seed(Platform::Application::Config().seed.value_or(0) ^ 0x5eed0b07u);
    _inLevel = true;
    _ended = false;
    _credited = false;
    _grid.reset();
    _path.clear();
    _rejected.clear();
    _rejected.reserve(kMaxRejected);
    _dryGround.Cancel();
    _targetPixel = -1;
    _previousTarget = -1;
    _heading = 0;
    _phaseTime = 0;
    _retargetTime = 0;
    _wanderTime = 0;
    _checkTime = 0;
    _creeping = false;
    _soaking = false;
    _backingOff = false;
    _soakMisses = 0;
    _aimingPlant = false;
    _lobbyTaps = 0;
    _headingFixed = false;
    _plants.clear();
    _trees.clear();
    _location = Platform::World::Current().FindComponent<Location>();
    if (const Platform::Transform* stage = _painter->GetTransform().Parent())
    {
        stage->Object().GetComponentsInChildren(_plants);
        stage->Object().GetComponentsInChildren(_trees, true);
    }
    const SaveBox& record = SaveBoxLoader::Load();
    _level = LevelResult{};
    _level.name = _levelManager->LastScene();
    _level.limit = _location != nullptr ? _location->timeLimit : 0;
    _coinsAtPlay = record.coins;
    _displayLevelAtStart = record.displayLevelIndex;
}

void AutoplayBot::Update()
{
    if (!_attached)
        return;
    const auto now = std::chrono::steady_clock::now();
    const float frameMs = std::chrono::duration<float, std::milli>(now - _lastFrame).count();
    _lastFrame = now;
    const float dt = Platform::Time::UnscaledDeltaTime();
    if (_tapping)
    {
        _script->Release(_script->Frame(), kFingerId, _tapPoint);
        _tapping = false;
        _tapCooldown = kTapGap;
    }
    _tapCooldown -= dt;
    const bool levelIn = FindLevel();
    if (levelIn && !_credited)
    {
        ++_level.frames;
        _level.slowestFrameMs = std::max(_level.slowestFrameMs, frameMs);
    }
    if (HandleScreens(dt))
        return;
    const bool playing = levelIn && !_ended && _location != nullptr && _location->gameStarted;
    if (!playing)
    {
        // Between levels and on the screens: the finger comes off.
        if (_pressing)
            Lift();
        return;
    }
    Play(dt);
}

bool AutoplayBot::HandleScreens(float aDeltaTime)
{
    // Which screen is up decides what the finger does; each is looked at a moment before a tap.
    const auto* board = Screen<LeadboardController>();
    const auto* debriefing = Screen<DebriefingController>();
    const auto* gameOver = Screen<GameOverController>();
    const auto* lobby = Screen<LobbyController>();
    const LeadboardView* boardView = board != nullptr ? board->View() : nullptr;
    const DebriefingView* debriefingView = debriefing != nullptr ? debriefing->View() : nullptr;
    const GameOverView* gameOverView = gameOver != nullptr ? gameOver->View() : nullptr;
    const LobbyView* lobbyView = lobby != nullptr ? lobby->View() : nullptr;
    const void* screen = nullptr;
    if (debriefingView != nullptr && debriefingView->Object().ActiveInHierarchy())
        screen = debriefingView;
    else if (gameOverView != nullptr && gameOverView->Object().ActiveInHierarchy())
        screen = gameOverView;
    else if (boardView != nullptr && boardView->Object().ActiveInHierarchy())
        screen = boardView;
    else if (lobbyView != nullptr && lobbyView->Object().ActiveInHierarchy() && _inLevel &&
             (_location == nullptr || !_location->gameStarted))
        screen = lobbyView;
    _screenTime = screen == _screen ? _screenTime + aDeltaTime : 0;
    _screen = screen;

    // The level's end as the screens tell it: the debriefing follows a win, game over a loss.
    if (_inLevel && !_ended && screen != nullptr && (screen == debriefingView || screen == gameOverView))
        EndLevel(screen == debriefingView);
    if (_ended && !_credited && screen != gameOverView &&
        SaveBoxLoader::Load().displayLevelIndex != _displayLevelAtStart)
        FinishLevel(); // the claim is credited and saved
    if (_quitInLobby && screen == lobbyView)
    {
        A::Log("Back in the lobby with " + std::to_string(SaveBoxLoader::Load().coins) +
                   " coins; the run ends.",
               kTag, this);
        _quitInLobby = false;
        Platform::Application::Quit(1);
    }
    if (_run->finished && !_quitInLobby)
        return true;
    if (screen == nullptr)
        return false;
    if (screen == lobbyView)
        return HandleLobby(*lobbyView);
    if (_pressing)
        Lift();
    if (_tapCooldown > 0 || _screenTime < kScreenLook)
        return true;
    if (screen == boardView && IsUsable(boardView->btnNext.Get()))
        Tap(boardView->btnNext->Object());
    else if (screen == debriefingView && IsUsable(debriefingView->btnClaim.Get()))
        Tap(debriefingView->btnClaim->Object());
    else if (screen == gameOverView && IsUsable(gameOverView->btnRestart.Get()))
        Tap(gameOverView->btnRestart->Object());
    return true;
}

bool AutoplayBot::HandleLobby(const LobbyView& aView)
{
    // The lobby is up and play has not started: buy what can be bought, then press the stick,
    // which starts play; the press steers on from there.
    if (_pressing)
        return false;
    if (_screenTime < kScreenLook || _tapCooldown > 0 || _tapping)
        return true;
    if (!Platform::Application::Config().autoplayStraight && _lobbyTaps < kMaxLobbyTaps)
    {
        const UpgradeButton* size = aView.btnUpgradeSize.Get();
        const UpgradeButton* speed = aView.btnUpgradeSpeed.Get();
        auto affordable = [](const UpgradeButton* aCard)
        {
            return aCard != nullptr && aCard->Object().ActiveInHierarchy() && !aCard->IsLocked() &&
                   aCard->Value() != "Max";
        };
        // A tree that the next brush level opens comes first; then the cheaper card.
        bool treeWaits = false;
        for (const Platform::Ref<TreeCollider>& tree : _trees)
            treeWaits =
                treeWaits || (tree != nullptr && size != nullptr && tree->unlockLevel > size->Level());
        const UpgradeButton* choice = nullptr;
        if (affordable(size) && (treeWaits || !affordable(speed) || size->Price() <= speed->Price()))
            choice = size;
        else if (affordable(speed))
            choice = speed;
        if (choice != nullptr && Tap(choice->Object()))
        {
            A::Verbose(std::string("Buying ") + (choice == size ? "brush size" : "speed") + " for " +
                           std::to_string(choice->Price()) + " coins.",
                       kTag, this);
            ++_lobbyTaps;
            ++_level.upgrades;
            _coinsAtPlay -= choice->Price();
            return true;
        }
    }
    _phaseTime -= Platform::Time::UnscaledDeltaTime();
    Press();
    return true;
}

void AutoplayBot::EndLevel(bool aWon)
{
    _ended = true;
    _level.won = aWon;
    _level.time = _location != nullptr ? std::min(_location->timer, _location->timeLimit) : 0;
    if (aWon)
        return; // the result is complete once the debriefing's reward is in
    std::string left;
    for (const TargetPlant& goal :
         _location != nullptr ? _location->locationTarget : std::vector<TargetPlant>{})
        if (goal.currentCount < goal.targetCount)
            left += (left.empty() ? "" : ", ") + goal.spriteName + " " + std::to_string(goal.currentCount) +
                    "/" + std::to_string(goal.targetCount);
    A::Log("Goals left at the end: " + (left.empty() ? std::string("none") : left) + ".", kTag, this);
    FinishLevel();
}

void AutoplayBot::FinishLevel()
{
    _credited = true;
    _level.coins = SaveBoxLoader::Load().coins - _coinsAtPlay;
    _run->results.push_back(_level);
    A::Log(_level.name + (_level.won ? " won in " : " lost after ") + Seconds(_level.time) + " s of " +
               Seconds(_level.limit) + " s, " + std::to_string(_level.coins) + " coins, " +
               std::to_string(_level.upgrades) + " upgrades; balance " +
               std::to_string(SaveBoxLoader::Load().coins) + ".",
           kTag, this);
    const int wanted = Platform::Application::Config().levels;
    if (wanted <= 0)
        return;
    const int played = static_cast<int>(_run->results.size());
    if (!_level.won)
    {
        // The run ends where a player who lost lands: back in the lobby, after the restart tap.
        _run->finished = true;
        _quitInLobby = true;
        A::Error(Korvane::A::Format("{0} was lost (level {1} of the {2} asked for); {3} won before it.",
                                    _level.name, played, wanted, played - 1),
                 kTag, this);
    }
    else if (played >= wanted)
    {
        _run->finished = true;
        A::Log(Korvane::A::Format("All {0} levels won.", wanted), kTag, this);
        Platform::Application::Quit(0);
    }
}

bool AutoplayBot::Tap(const Platform::SceneObject& aTarget)
{
    Platform::UiRoot* root =
        _stick != nullptr && _stick->uiRoot != nullptr ? _stick->uiRoot : Platform::UiRoot::Find();
    const auto* widget = aTarget.GetComponent<Platform::UiWidget>();
    if (root == nullptr || widget == nullptr)
        return false;
    // The button's centre on the screen; a tap lands only where the button is what the finger meets.
    root->UpdateLayout();
    for (const Platform::UiRoot::Entry& entry : root->CollectWidgets())
    {
        if (entry.widget != widget)
            continue;
        const Vector2 centre = widget->LocalRect().Center();
        const Platform::Vector4 inRoot = entry.toRoot * Platform::Vector4(centre.x, centre.y, 0, 1);
        const Vector2 point = root->UiToScreen(Vector2(inRoot.x, inRoot.y));
        const Platform::UiWidget* hit = root->HitTest(point);
        if (hit == nullptr || !IsBelow(&hit->Object(), aTarget))
            return false;
        _script->Press(_script->Frame(), kFingerId, point);
        _tapPoint = point;
        _tapping = true;
        return true;
    }
    return false;
}

Vector2 AutoplayBot::StickPixels() const
{
    const Platform::UiRoot* root = _stick->uiRoot != nullptr ? _stick->uiRoot : Platform::UiRoot::Find();
    const float pixelsPerUnit = root != nullptr ? root->PixelsPerUnit() : 1.0f;
    const float length = (_creeping ? kCreepRadii : dragRadii) * _stick->View()->radius * pixelsPerUnit;
    // The walk's heading in the camera's frame: the input system turns the stick by the camera's yaw.
    const Platform::Camera* camera = Platform::Camera::Main();
    const float yaw = camera != nullptr ? camera->GetTransform().EulerAngles().y : 0.0f;
    const float relative = (_heading - yaw) * Platform::Math::Deg2Rad;
    return Vector2(std::sin(relative), std::cos(relative)) * length;
}

void AutoplayBot::Press()
{
    if (_phaseTime > 0 || _tapping)
        return;
    const float width = static_cast<float>(Platform::Input::ScreenWidth());
    const float height = static_cast<float>(Platform::Input::ScreenHeight());
    const Vector2 point(Range(0.3f, 0.7f) * width, Range(0.12f, 0.38f) * height);
    // A thumb waits for the curtain to lift: press only where the stick is what the finger meets.
    const Platform::UiRoot* root = _stick->uiRoot != nullptr ? _stick->uiRoot : Platform::UiRoot::Find();
    const Platform::UiWidget* hit = root != nullptr ? root->HitTest(point) : nullptr;
    if (hit == nullptr || !IsBelow(&hit->Object(), _stick->View()->Object()))
    {
        _phaseTime = Range(minLiftTime, maxLiftTime);
        return;
    }
    _pressPoint = point;
    _finger = point;
    _script->Press(_script->Frame(), kFingerId, point);
    _pressing = true;
    _pressFrames = 0;
    _phaseTime = Range(minHoldTime, maxHoldTime);
    _retargetTime = 0;
    _checkTime = kProgressInterval;
    _checkPosition = _player->Position();
    if (Platform::Application::Config().autoplayStraight && !_headingFixed)
    {
        // Straight ahead is where the camera looks; the walk keeps that line all level long.
        const Platform::Camera* camera = Platform::Camera::Main();
        _heading = camera != nullptr ? camera->GetTransform().EulerAngles().y : 0.0f;
        _headingFixed = true;
    }
}

void AutoplayBot::Lift()
{
    _script->Release(_script->Frame(), kFingerId, _finger);
    _pressing = false;
    _phaseTime = Range(minLiftTime, maxLiftTime);
}

void AutoplayBot::Play(float aDeltaTime)
{
    _phaseTime -= aDeltaTime;
    if (!_pressing)
    {
        if (_soaking && _targetPixel >= 0 &&
            _painter->GetMaskValue(_targetPixel) != GroundPainter::EmptyPixel)
            _phaseTime = 0; // it drank: on to the next one
        else if (_soaking && _phaseTime <= 0 && _targetPixel >= 0 && ++_soakMisses >= kSoakTries)
            Reject(_targetPixel); // the water does not reach it from here
        else if (_soaking && _phaseTime <= 0)
            _backingOff = true; // missed: step back and bring the stream in again
        if (_phaseTime <= 0)
        {
            _soaking = false;
            Press();
        }
        return;
    }
    if (_phaseTime <= 0)
    {
        Lift();
        return;
    }
    // The stick should be held from the frame after the press; if something else took the touch,
    // lift and press again.
    if (++_pressFrames > kPressPatience && !_stick->IsTouched())
    {
        Lift();
        return;
    }
    if (_grid == nullptr)
        BuildGrid();
    const Vector3 position = _player->Position();
    if (Platform::Application::Config().autoplayStraight)
        SteerStraight(position, aDeltaTime);
    else
        Steer(position, aDeltaTime);
    if (_soaking)
    {
        // The stream is on the plant: the finger comes off and the character stands still.
        Lift();
        _phaseTime = kSoakPatience;
        return;
    }
    MoveFinger();
}

void AutoplayBot::BuildGrid()
{
    _grid = std::make_unique<RouteGrid>(_painter->uvToWorld, kCellSize);
    // Routes keep only their turns: a few dozen waypoints at most on the shipped levels.
    _path.reserve(64);
    Platform::PhysicsWorld& physics = Platform::PhysicsWorld::Current();
    const Platform::SceneObject& player = _player->Object();
    // What a finger's route must keep clear of, probed from above: no ground (the edge of an
    // island), a solid collider (rocks, locked trees), a hazard's trigger.
    _grid->Build(
        [&](float aX, float aZ)
        {
            std::array<Platform::RaycastHit, 8> hits;
            const std::size_t count = physics.Raycast(Vector3(aX, 30, aZ), Vector3(0, -1, 0), 60, 0xFFFFFFFFu,
                                                      hits, Platform::QueryTriggers::Collide);
            bool ground = false;
            bool solid = false;
            for (std::size_t i = 0; i < std::min(count, hits.size()); ++i)
            {
                const Platform::Collider* collider = hits[i].collider;
                if (collider == nullptr || IsBelow(&collider->Object(), player))
                    continue;
                const Platform::SceneObject& object = collider->Object();
                if (object.GetComponent<GroundPainter>() != nullptr)
                    ground = true;
                else if (object.GetComponentInParent<GameOverTrigger>() != nullptr)
                    return RouteGrid::Cell::Hazard;
                else if (!collider->isTrigger)
                    solid = true;
            }
            return !ground ? RouteGrid::Cell::Void : solid ? RouteGrid::Cell::Solid : RouteGrid::Cell::Free;
        },
        solidMargin, hazardMargin);
}

void AutoplayBot::SteerStraight(const Vector3& aPosition, float aDeltaTime)
{
    // No goals, no plan: one line, turned back where the ground ends or something blocks it.
    _creeping = false;
    _wanderTime -= aDeltaTime;
    _checkTime -= aDeltaTime;
    bool blocked = false;
    if (_checkTime <= 0)
    {
        blocked = Flat(aPosition, _checkPosition) < kMinProgress;
        _checkPosition = aPosition;
        _checkTime = kProgressInterval;
    }
    if (_wanderTime <= 0 && (blocked || !_grid->IsWalkable(Ahead(aPosition, _heading, kStraightLookAhead))))
    {
        _heading += 180;
        _wanderTime = 1;
    }
}

void AutoplayBot::Steer(const Vector3& aPosition, float aDeltaTime)
{
    CheckProgress(aPosition, aDeltaTime);
    // A target is kept until the stream has wet it or the time is up: long straight strokes
    // leave an unbroken trail, where a heading that keeps swinging scatters the shots.
    _retargetTime -= aDeltaTime;
    if (_dryGround.IsSearching())
    {
        if (StepDryGroundSearch())
            SettleTarget(aPosition);
    }
    else if (_targetPixel < 0 || _retargetTime <= 0 ||
             _painter->GetMaskValue(_targetPixel) != GroundPainter::EmptyPixel)
    {
        Retarget(aPosition);
        _retargetTime = retargetInterval;
    }

    float wanted = _heading;
    bool planned = false; // along a waypoint of the route, which keeps its margins already
    if (_wanderTime > 0)
    {
        _wanderTime -= aDeltaTime;
        wanted = _wanderHeading;
    }
    else if (_targetPixel >= 0)
    {
        // Along the route: skip to the furthest waypoint in plain sight, straight at the target
        // once nothing lies between.
        while (_waypoint + 1 < _path.size() && _grid->IsClear(aPosition, _path[_waypoint + 1]))
            ++_waypoint;
        if (_waypoint < _path.size() && Flat(aPosition, _path[_waypoint]) < kWaypointReach)
            ++_waypoint;
        const bool direct = _waypoint >= _path.size() || _grid->IsClear(aPosition, _target);
        planned = !direct;
        wanted = YawTowards(aPosition, direct ? _target : _path[_waypoint]);
        if (_aimingPlant && direct)
            wanted = AimStream(aPosition, wanted);
    }
    if (!_soaking && !planned)
        wanted = SafeHeading(aPosition, wanted);
    const float maxTurn = turnRate * aDeltaTime;
    _heading += std::clamp(DeltaAngle(_heading, wanted), -maxTurn, maxTurn);
}

float AutoplayBot::SafeHeading(const Vector3& aPosition, float aWanted) const
{
    // Never into a hazard or off the ground, whatever the plan says: the nearest heading that
    // keeps the next steps clear of both.
    constexpr float kLookAhead = 1.5f;
    for (int step = 0; step <= 6; ++step)
        for (const float sign : {1.0f, -1.0f})
        {
            const float heading = aWanted + sign * static_cast<float>(step) * 30;
            if (_grid->IsSafe(Ahead(aPosition, heading, kLookAhead)) &&
                _grid->IsSafe(Ahead(aPosition, heading, kLookAhead * 0.5f)))
                return heading;
        }
    return aWanted;
}

void AutoplayBot::MoveFinger()
{
    const Vector2 goal = _pressPoint + StickPixels();
    const Vector2 step = goal - _finger;
    const float length = glm::length(step);
    if (length < 0.5f)
        return;
    _finger += length > fingerSpeed ? step * (fingerSpeed / length) : step;
    _script->Move(_script->Frame(), kFingerId, _finger);
}

Vector3 AutoplayBot::StreamLanding(const Vector3& aPosition, Vector3& aOrigin) const
{
    // The gun paints where the straight-ahead shot's ray meets the ground (every other shot; the
    // others sweep round).
    const WaterGun* gun = _player->Object().GetComponent<WaterGun>();
    const Platform::SceneObject* firePoint = gun != nullptr ? gun->staticFirePoint.Get() : nullptr;
    aOrigin = aPosition;
    if (firePoint != nullptr)
    {
        aOrigin = firePoint->GetTransform().Position();
        const Vector3 direction = firePoint->GetTransform().Forward();
        if (direction.y < -0.01f)
            return aOrigin + direction * (-aOrigin.y / direction.y);
    }
    return Ahead(aPosition, _heading, kStreamReach);
}

float AutoplayBot::AimStream(const Vector3& aPosition, float aTowards)
{
    Vector3 origin{0};
    const Vector3 landing = StreamLanding(aPosition, origin);
    const float reach = Flat(aPosition, landing);
    const float distance = Flat(aPosition, _target);
    _creeping = false;
    if (Flat(landing, _target) < kSoakReach)
    {
        _soaking = true;
        return _heading;
    }
    // Too close: the stream flies over the plant. Back off until it lands short of it.
    if (distance < reach - 0.3f || (_backingOff && distance < reach + 1.2f))
    {
        _backingOff = true;
        return aTowards + 180;
    }
    _backingOff = false;
    // The gun sits beside the body: aim its ray, not the body, at the plant.
    const float aim = YawTowards(origin, _target);
    _creeping = distance < reach + kCreepStretch;
    return std::fabs(DeltaAngle(aTowards, aim)) < 30 ? aim : aTowards;
}

bool AutoplayBot::AimAtPlant(const Vector3& aFrom)
{
    float best = std::numeric_limits<float>::max();
    _targetPixel = -1;
    for (const Platform::Ref<Plant>& plant : _plants)
    {
        const auto* checker = plant != nullptr ? plant->GetComponent<GroundChecker>() : nullptr;
        if (checker == nullptr || plant->isAlive || !plant->IsReady() || IsRejected(checker->pixel) ||
            _painter->GetMaskValue(checker->pixel) != GroundPainter::EmptyPixel)
            continue;
        const TargetPlant* goal = _location != nullptr ? _location->GetTargetPlant(plant->kind) : nullptr;
        if (goal == nullptr || goal->currentCount >= goal->targetCount)
            continue;
        const Vector3 point = plant->GetTransform().Position();
        const float distance = Flat(aFrom, point);
        if (distance < best)
        {
            best = distance;
            _targetPixel = checker->pixel;
            _target = point;
        }
    }
    return _targetPixel >= 0;
}

void AutoplayBot::Retarget(const Vector3& aFrom)
{
    _previousTarget = _targetPixel;
    _aimingPlant = AimAtPlant(aFrom);
    if (!_aimingPlant && !_rejected.empty())
    {
        // Every plant left was given up once: try them again, from wherever the walk is now.
        _rejected.clear();
        _aimingPlant = AimAtPlant(aFrom);
    }
    _path.clear();
    _waypoint = 0;
    if (!_aimingPlant)
    {
        // No plant wants water: the nearest dry ground, looked for over the next frames while
        // the walk goes on as it was.
        _targetPixel = -1;
        _dryGround.Begin(aFrom, _heading, minTargetDistance, _painter->textureResolution, searchStep);
        if (!StepDryGroundSearch())
            return;
    }
    SettleTarget(aFrom);
}

bool AutoplayBot::StepDryGroundSearch()
{
    if (!_dryGround.Step(
            kSearchBudget,
            [this](int aPixel)
            { return _painter->GetMaskValue(aPixel) == GroundPainter::EmptyPixel && !IsRejected(aPixel); },
            [this](int aPx, int aPy) { return _painter->TexelToWorld(aPx, aPy); }, *_grid))
        return false;
    _targetPixel = _dryGround.Pixel();
    _target = _dryGround.Point();
    return true;
}

void AutoplayBot::SettleTarget(const Vector3& aFrom)
{
    if (_targetPixel != _previousTarget)
        _soakMisses = 0;
    if (_targetPixel >= 0)
    {
        _grid->FindPath(aFrom, _target, _path);
        if (_path.empty() && !_grid->IsClear(aFrom, _target))
        {
            // No way there: give it up for now.
            Reject(_targetPixel);
            _targetPixel = -1;
        }
    }
    if (_targetPixel < 0 && _wanderTime <= 0)
    {
        // Nothing dry left within reach: stroll.
        _wanderHeading = _heading + Range(-90, 90);
        _wanderTime = 2;
    }
}

void AutoplayBot::CheckProgress(const Vector3& aPosition, float aDeltaTime)
{
    _checkTime -= aDeltaTime;
    if (_checkTime > 0)
        return;
    _checkTime = kProgressInterval;
    const Vector3 moved = aPosition - _checkPosition;
    _checkPosition = aPosition;
    if (glm::length(Vector2(moved.x, moved.z)) >= kMinProgress || _creeping)
        return;
    // Blocked all the same (something the probe missed): give up on that spot and walk away from it.
    if (_targetPixel >= 0)
    {
        Reject(_targetPixel);
        _targetPixel = -1;
    }
    _wanderHeading = _heading + Range(120, 240);
    _wanderTime = 1;
}

void AutoplayBot::Reject(int aPixel)
{
    // Kept to a fixed size (reserved when the level begins), so giving up allocates nothing.
    if (_rejected.size() >= kMaxRejected)
        _rejected.erase(_rejected.begin());
    _rejected.push_back(aPixel);
}

bool AutoplayBot::IsRejected(int aPixel) const
{
    return std::find(_rejected.begin(), _rejected.end(), aPixel) != _rejected.end();
}
} // namespace Verdalune
