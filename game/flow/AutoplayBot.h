#pragma once

#include "game/flow/autoplay/CampaignReport.h"
#include "game/flow/autoplay/DryGroundSearch.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace Platform
{
class ScriptedInput;
class SceneObject;
} // namespace Platform

namespace Verdalune
{
class GroundPainter;
class Location;
class Plant;
class LevelManager;
class LobbyView;
class RouteGrid;
class TouchStickController;
class TreeCollider;

/// The --autoplay player. It plays the game as a thumb would, only through touches on the screen:
/// in the lobby it taps the upgrade cards it can afford, then presses on the touch stick, which
/// starts the level; it drags towards the nearest target plant the goals still want, along a
/// route planned around rocks, locked trees and spikes, and slows down while its stream soaks the
/// plant; it lifts now and then and presses again; at the end it taps the leaderboard's next, the
/// debriefing's claim or the game over's restart. Its touches go into Input and reach the stick
/// and the buttons through the UI camera, exactly the path a player's finger takes. With
/// --levels N the run ends after N levels, exit code 0 only if all were won; --report writes
/// each level's figures. Without --autoplay it stays idle. Its choices come from its own
/// generator seeded by the run's seed, so a seed replays the same game and the game's own random
/// draws are the same with or without the bot (a recording replays without it).
class AutoplayBot : public Platform::Component
{
    PLATFORM_COMPONENT(AutoplayBot, Platform::Component)

public:
    /// Seconds a press is held before the finger lifts.
    float minHoldTime = 3;
    float maxHoldTime = 7;
    /// Seconds the finger stays up between presses.
    float minLiftTime = 0.15f;
    float maxLiftTime = 0.5f;
    /// Seconds the bot walks towards one dry spot at most before it looks for another.
    float retargetInterval = 4;
    /// World units a new target lies away at least; the stream lands about 3.4 units ahead.
    float minTargetDistance = 4;
    /// World units the route keeps the body away from solid things and from hazards.
    float solidMargin = 1;
    float hazardMargin = 2;
    /// Mask texels between two samples of the dry-ground search.
    int searchStep = 8;
    /// How far the finger drags from its press point, in stick radii (past 1 is full deflection).
    float dragRadii = 1.3f;
    /// Pixels the finger travels at most per frame.
    float fingerSpeed = 40;
    /// Degrees per second the walking heading turns at most.
    float turnRate = 360;

    AutoplayBot();
    ~AutoplayBot() override;

    /// Whether this run plays by itself (--autoplay).
    static bool IsWanted();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The levels finished so far, in order.
    const std::vector<LevelResult>& Results() const;

private:
    struct Run;

    bool FindLevel();
    void BeginLevel();
    bool HandleScreens(float aDeltaTime);
    bool HandleLobby(const LobbyView& aView);
    void EndLevel(bool aWon);
    void FinishLevel();
    bool Tap(const Platform::SceneObject& aTarget);
    void Press();
    void Lift();
    void Play(float aDeltaTime);
    void Steer(const Platform::Vector3& aPosition, float aDeltaTime);
    void SteerStraight(const Platform::Vector3& aPosition, float aDeltaTime);
    float SafeHeading(const Platform::Vector3& aPosition, float aWanted) const;
    void MoveFinger();
    void BuildGrid();
    /// Picks the next target: a plant the goals want, else dry ground (the search runs on over
    /// the next frames, and SettleTarget follows once it is done).
    void Retarget(const Platform::Vector3& aFrom);
    /// A slice of the dry-ground search; true once it is done and its pick is the target.
    bool StepDryGroundSearch();
    /// The route to the new target, or, with no way there, giving it up.
    void SettleTarget(const Platform::Vector3& aFrom);
    bool AimAtPlant(const Platform::Vector3& aFrom);
    /// Where the gun's shot lands now.
    Platform::Vector3 StreamLanding(const Platform::Vector3& aPosition, Platform::Vector3& aOrigin) const;
    /// The heading that brings the stream onto the target plant from aPosition (aTowards points at
    /// it); sets _soaking once the stream is on it.
    float AimStream(const Platform::Vector3& aPosition, float aTowards);
    void CheckProgress(const Platform::Vector3& aPosition, float aDeltaTime);
    void Reject(int aPixel);
    bool IsRejected(int aPixel) const;
    Platform::Vector2 StickPixels() const;
    float Range(float aMin, float aMax);

    std::unique_ptr<Platform::ScriptedInput> _script;
    std::shared_ptr<Run> _run; // shared with the run's closing report
    std::mt19937 _random;
    bool _attached = false;
    LevelManager* _levelManager = nullptr;
    TouchStickController* _stick = nullptr;
    Platform::Ref<GroundPainter> _painter;
    Platform::Ref<Platform::Transform> _player;
    // The level's dormant plants and its goals: the bot waters the plants the goals still want first.
    std::vector<Platform::Ref<Plant>> _plants;
    std::vector<Platform::Ref<TreeCollider>> _trees;
    Platform::Ref<Location> _location;
    std::unique_ptr<RouteGrid> _grid;
    std::vector<Platform::Vector3> _path; // waypoints to the target
    std::size_t _waypoint = 0;
    bool _aimingPlant = false; // the target is a plant, not dry ground
    bool _creeping = false;    // the stream is about to reach the plant
    bool _soaking = false;     // standing still while the stream soaks the plant
    bool _backingOff = false;  // too close to the plant: walking away from it
    int _soakMisses = 0;       // soaks of the current plant that left it dry

    // The level being played and its figures.
    bool _inLevel = false;
    bool _ended = false;       // won or lost; waiting for the screens to move on
    bool _credited = false;    // the result is in the run's list
    bool _quitInLobby = false; // a lost --levels run ends once the restart has led back to the lobby
    LevelResult _level;
    int _coinsAtPlay = 0;
    int _displayLevelAtStart = 0;
    float _screenTime = 0; // seconds the current screen has been up
    const void* _screen = nullptr;
    int _lobbyTaps = 0;
    std::chrono::steady_clock::time_point _lastFrame;

    bool _pressing = false;
    bool _tapping = false; // a tap went down last frame and comes up this one
    Platform::Vector2 _tapPoint{0};
    float _tapCooldown = 0;
    int _pressFrames = 0;    // frames since the press went down
    float _phaseTime = 0;    // seconds left of the current press or lift
    float _retargetTime = 0; // seconds left on the current target
    Platform::Vector2 _pressPoint{0};
    Platform::Vector2 _finger{0};
    Platform::Vector3 _target{0};
    int _targetPixel = -1;
    int _previousTarget = -1; // the target before the last retarget
    DryGroundSearch _dryGround;
    float _heading = 0;         // world yaw of the walk, degrees (0 is +z)
    bool _headingFixed = false; // the straight walker has taken its line
    float _wanderTime = 0;      // seconds of free wandering left after getting stuck
    float _wanderHeading = 0;
    Platform::Vector3 _checkPosition{0};
    float _checkTime = 0;
    std::vector<int> _rejected; // texels the walk could not reach, newest last
};
} // namespace Verdalune
