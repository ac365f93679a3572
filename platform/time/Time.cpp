/*
 * Keeps the frame clock: BeginFrame sets the deltas and totals, and the fixed-step pair swaps the
 * visible delta for the fixed one and back.
 */
#include "platform/time/Time.h"

namespace Platform
{
void Time::SetFixedDeltaTime(float aSeconds)
{
    if (aSeconds > 0)
        _fixedDeltaTime = aSeconds;
}

void Time::BeginFrame(float aUnscaledSeconds)
{
    // NaN fails the comparison and so counts as 0 too.
    const float dt = aUnscaledSeconds > 0 ? aUnscaledSeconds : 0.0f;
    _unscaledDeltaTime = dt;
    _frameDeltaTime = dt * _timeScale;
    _deltaTime = _frameDeltaTime;
    _unscaledTime += dt;
    _time += _frameDeltaTime;
    ++_frameCount;
}

void Time::BeginFixedStep()
{
    _inFixedStep = true;
    _deltaTime = _fixedDeltaTime;
}

void Time::EndFixedStep()
{
    _inFixedStep = false;
    // _frameDeltaTime kept the scaled frame delta while _deltaTime was overwritten.
    _deltaTime = _frameDeltaTime;
}

void Time::Reset()
{
    _deltaTime = _unscaledDeltaTime = _frameDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _inFixedStep = false;
}
} // namespace Platform
