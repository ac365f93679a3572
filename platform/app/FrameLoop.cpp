#include "platform/app/FrameLoop.h"

#include "platform/app/AppBackend.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Routines.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace Platform
{
namespace
{
// Sums of float frame times miss an exact multiple of the step by rounding; this much short of
// a whole step still counts as one.
constexpr double StepTolerance = 1e-6;
} // namespace

bool FrameLoop::RunFrame(float aUnscaledSeconds)
{
    Time::BeginFrame(std::isfinite(aUnscaledSeconds) ? aUnscaledSeconds : 0.0f);
    FrameHooks::Run(FrameStage::FrameStart);
    const bool keepRunning = _backend.PollEvents();

    RunFixedSteps();

    _world.Update();

    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    Routines::Update();
    FrameHooks::Run(FrameStage::Advance);

    _world.LateUpdate();
    _world.FlushDestroyed();

    _backend.Render();
    FrameHooks::Run(FrameStage::Render);
    _backend.Present();
    return keepRunning;
}

void FrameLoop::RunFixedSteps()
{
    const double step = Time::FixedDeltaTime();
    _accumulator += Time::DeltaTime();
    int steps = 0;
    while (_accumulator + StepTolerance >= step && steps < _maxFixedSteps)
    {
        Time::BeginFixedStep();
        _world.FixedUpdate();
        FrameHooks::Run(FrameStage::PhysicsStep);
        FrameHooks::Run(FrameStage::TriggerEvents);
        Time::EndFixedStep();
        _accumulator -= step;
        ++steps;
    }
    // Time beyond the last allowed step is dropped, and rounding never leaves a debt.
    if (_accumulator + StepTolerance >= step || _accumulator < 0)
        _accumulator = 0;
    _fixedStepsLastFrame = steps;
}
} // namespace Platform
