#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Platform
{
class ScriptedInput;
}

namespace Verdalune
{
class GroundPainter;
class Location;
class Plant;
class LevelManager;
class TouchStickController;

/// The --autoplay player. It touches the screen the way a thumb would: it presses in the lower
/// half, drags towards the nearest dry ground, lifts now and then and presses again. Its touches
/// go into Input and reach the touch stick through the UI camera, so it steers through exactly
/// the path a player's finger takes. Without --autoplay it stays idle. Every choice it makes is
/// drawn from Platform::Random, so a seed replays the same walk.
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
    /// World units kept clear of the ground's edge: the plane has no walls to stop a walk, and
    /// the level's props stand well inside it.
    float edgeMargin = 11;
    /// Mask texels between two samples of the dry-ground search.
    int searchStep = 8;
    /// How far the finger drags from its press point, in stick radii (past 1 is full deflection).
    float dragRadii = 1.3f;
    /// Pixels the finger travels at most per frame.
    float fingerSpeed = 40;
    /// Degrees per second the walking heading turns at most.
    float turnRate = 120;

    AutoplayBot();
    ~AutoplayBot() override;

    /// Whether this run plays by itself (--autoplay).
    static bool IsWanted();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool FindLevel();
    void EnableStickLikeTheLobby();
    void Press();
    void Lift();
    void Drag(float aDeltaTime);
    void Retarget(const Platform::Vector3& aFrom);
    bool AimAtPlant(const Platform::Vector3& aFrom);
    /// Whether the gun's straight-ahead shot lands near aPoint.
    bool IsStreamNear(const Platform::Vector3& aPoint) const;
    void CheckProgress(const Platform::Vector3& aPosition, float aDeltaTime);
    bool IsRejected(int aPixel) const;
    Platform::Vector2 StickPixels() const;

    std::unique_ptr<Platform::ScriptedInput> _script;
    bool _attached = false;
    LevelManager* _levelManager = nullptr;
    TouchStickController* _stick = nullptr;
    Platform::Ref<GroundPainter> _painter;
    Platform::Ref<Platform::Transform> _player;
    // The level's dormant plants and its goals: the bot waters the plants the goals still want first.
    std::vector<Platform::Ref<Plant>> _plants;
    Platform::Ref<Location> _location;
    bool _aimingPlant = false; // the target is a plant, not dry ground
    bool _creeping = false;    // the stream is sweeping over the plant
    bool _stickEnabled = false;

    bool _pressing = false;
    int _pressFrames = 0;    // frames since the press went down
    float _phaseTime = 0;    // seconds left of the current press or lift
    float _retargetTime = 0; // seconds left on the current target
    Platform::Vector2 _pressPoint{0};
    Platform::Vector2 _finger{0};
    Platform::Vector3 _target{0};
    int _targetPixel = -1;
    float _heading = 0;    // world yaw of the walk, degrees (0 is +z)
    float _wanderTime = 0; // seconds of free wandering left after getting stuck
    float _wanderHeading = 0;
    Platform::Vector3 _checkPosition{0};
    float _checkTime = 0;
    std::vector<int> _rejected; // texels the walk could not reach, newest last
};
} // namespace Verdalune
