#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform
{
/// Work that spreads over several frames (scene loading, waiting for a service). A routine is a
/// step function that the frame loop calls once per frame, after the tweens (frame step 4), until
/// it returns true. Keep its state in the lambda's captures:
///
///   auto left = std::make_shared<float>(0.25f);
///   Routines::Start([left] { return (*left -= Time::DeltaTime()) <= 0; }, this);
///
/// A step that throws is logged and stops its routine; the others go on.
class Routines
{
public:
    using StepDelegate = std::function<bool()>;
    /// 0 is never a routine's id.
    using Id = std::uint64_t;

    /// Starts a routine; its first step comes with the next Update. One started from inside a
    /// step waits for the next frame's Update. aOwner (may be null) groups routines for StopOwner.
    static Id Start(StepDelegate aStep, const void* aOwner = nullptr);
    /// Stops a routine before its next step; false when it was not running.
    static bool Stop(Id aId);
    /// Stops every routine of aOwner (a component calls it when it is destroyed); returns how many.
    static int StopOwner(const void* aOwner);
    static void StopAll();
    static bool IsRunning(Id aId);
    static std::size_t Count();

    /// Steps every routine once, oldest first. The frame loop calls it.
    static void Update();
};
} // namespace Platform
