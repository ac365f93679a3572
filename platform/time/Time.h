#pragma once

namespace Platform
{
/// The frame clock. The frame loop advances it once per frame; everything else reads it.
class Time
{
public:
    /// Scaled seconds of the current frame (unscaled × time scale).
    static float DeltaTime() { return _deltaTime; }
    /// Real seconds of the current frame, unaffected by the time scale.
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    /// Seconds per fixed step (0.02 by default). Inside a fixed step DeltaTime() returns it too.
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static float TimeScale() { return _timeScale; }
    /// Scaled seconds since start.
    static double TimeSinceStart() { return _time; }
    /// Real seconds since start.
    static double UnscaledTime() { return _unscaledTime; }
    static long FrameCount() { return _frameCount; }
    static bool InFixedStep() { return _inFixedStep; }

    /// Negative scales are treated as 0.
    static void SetTimeScale(float aScale) { _timeScale = aScale < 0 ? 0 : aScale; }
    static void SetFixedDeltaTime(float aSeconds);

    /// Starts a new frame that lasted aUnscaledSeconds (negative values count as 0).
    static void BeginFrame(float aUnscaledSeconds);
    /// Marks the fixed steps of a frame, during which DeltaTime() is the fixed delta.
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to the state at program start (tests).
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _frameDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline long _frameCount = 0;
    static inline bool _inFixedStep = false;
};
} // namespace Platform
