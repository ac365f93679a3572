#pragma once

namespace Platform
{
class AppBackend;
class World;

/// One frame of the game, always in this order:
///   1. Time advances; FrameStart hooks; the backend polls events.
///   2. Fixed steps of Time::FixedDeltaTime() for the scaled time that has built up (at most
///      MaxFixedSteps per frame; what is left beyond them is dropped): components' FixedUpdate,
///      then the PhysicsStep hooks, then the TriggerEvents hooks.
///   3. Components' Update (Start first, for a component's first frame).
///   4. Tweens, then routines, then the Advance hooks.
///   5. Components' LateUpdate.
///   6. Destruction requested during the frame is carried out.
///   7. The backend renders; Render hooks; the backend presents.
class FrameLoop
{
public:
    /// Fixed steps per frame at most: a frame that took 0.5 s runs 5 steps (0.1 s of physics),
    /// not 25, so that a slow frame does not make the next ones slower still.
    static constexpr int DefaultMaxFixedSteps = 5;

    FrameLoop(World& aWorld, AppBackend& aBackend) : _world(aWorld), _backend(aBackend) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// Runs one frame that lasted aUnscaledSeconds of real time. Returns false when the backend
    /// reported that the user asked to quit.
    bool RunFrame(float aUnscaledSeconds);

    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
    int MaxFixedSteps() const { return _maxFixedSteps; }
    /// Values below 1 count as 1.
    void SetMaxFixedSteps(int aSteps) { _maxFixedSteps = aSteps < 1 ? 1 : aSteps; }

private:
    void RunFixedSteps();

    World& _world;
    AppBackend& _backend;
    double _accumulator = 0;
    int _maxFixedSteps = DefaultMaxFixedSteps;
    int _fixedStepsLastFrame = 0;
};
} // namespace Platform
