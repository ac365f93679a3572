#pragma once

#include "platform/input/Input.h"
#include "platform/input/InputSource.h"

#include <string>
#include <vector>

namespace Platform
{
/// A timeline of input steps fed into Input frame by frame, for tests and the autoplay bot.
/// Frame numbers count this source's Feed calls: frame 0 is the first BeginFrame after attaching.
/// Steps of one frame are fed in the order they were added; a step added for a frame that has
/// already passed is fed at the next frame, so a bot can also steer live by adding steps for Frame().
///
///   ScriptedInput script;
///   script.Drag(0, 0, {200, 300}, {260, 300}, 6).Axis(10, "Horizontal", 1);
///   Input::AttachSource(script);
class ScriptedInput : public InputSource
{
public:
    ScriptedInput& Press(int aFrame, int aFingerId, const Vector2& aPosition);
    ScriptedInput& Move(int aFrame, int aFingerId, const Vector2& aPosition);
    ScriptedInput& Release(int aFrame, int aFingerId, const Vector2& aPosition);
    /// Presses at aFrom in aFrame, moves in aFrames equal steps (one per frame) to aTo and
    /// releases there in the frame after the last move; aFrames below 1 counts as 1.
    ScriptedInput& Drag(int aFrame, int aFingerId, const Vector2& aFrom, const Vector2& aTo, int aFrames);
    ScriptedInput& Key(int aFrame, KeyCode aKey, bool aDown);
    /// Overrides an axis from aFrame on (Input::SetAxisOverride) until ClearAxis.
    ScriptedInput& Axis(int aFrame, std::string aName, float aValue);
    ScriptedInput& ClearAxis(int aFrame, std::string aName);

    /// Feeds the steps that are due and moves to the next frame.
    void Feed() override;
    /// The frame the next Feed plays.
    int Frame() const { return _frame; }
    /// Every step has been fed.
    bool IsFinished() const { return _steps.empty(); }
    /// Drops the steps not yet fed; the frame count goes on.
    void Clear() { _steps.clear(); }

private:
    enum class StepKind
    {
        Touch,
        Key,
        Axis,
        ClearAxis
    };

    struct Step
    {
        int frame = 0;
        StepKind kind = StepKind::Touch;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position{0};
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string axis;
        float value = 0;
    };

    ScriptedInput& Add(Step aStep);
    ScriptedInput& AddTouch(int aFrame, int aFingerId, TouchPhase aPhase, const Vector2& aPosition);

    std::vector<Step> _steps; // by frame, then in insertion order
    int _frame = 0;
};
} // namespace Platform
