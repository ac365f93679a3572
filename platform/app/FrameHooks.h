#pragma once

#include <functional>

namespace Platform
{
/// Where in the frame a hook runs (the frame order is in FrameLoop.h).
enum class FrameStage
{
    FrameStart,    // step 1, before the backend polls events (input starts its frame here)
    PhysicsStep,   // step 2, in each fixed step after the components' FixedUpdate
    TriggerEvents, // step 2, in each fixed step after the physics step
    Advance,       // step 4, after tweens and routines (services polled once per frame)
    Render         // step 7, after the backend drew the frame and before it is presented
};

/// Callbacks that modules below the game put into the frame loop (physics steps, input frames,
/// overlays). Hooks of one stage run by ascending order, then in the order they were added.
/// Adding or removing from inside a hook is safe: an added hook first runs at the stage's next
/// run, a removed one does not run again.
class FrameHooks
{
public:
    using HookDelegate = std::function<void()>;

    /// Returns an id for Remove (never 0).
    static int Add(FrameStage aStage, HookDelegate aHook, int aOrder = 0);
    static void Remove(int aId);
    /// Runs the hooks of aStage; one that throws is logged and the others still run.
    static void Run(FrameStage aStage);
    static void Clear();
};
} // namespace Platform
