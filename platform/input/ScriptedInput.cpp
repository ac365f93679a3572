/*
 * Keeps a frame-sorted list of pending steps and plays its front into Input. The builder calls all
 * end up in Add, which finds the place for each step. Feed then hands over what is due, erases it
 * and advances the frame counter, so the list holds only what is still to come and can be extended
 * between feeds.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace Platform
{
ScriptedInput& ScriptedInput::Add(Step aStep)
{
    // upper_bound lands behind the steps of the same frame: with frames 0, 2, 2, 5 in the list, a
    // new step for 2 goes in at index 3.
    const auto at = std::upper_bound(_steps.begin(), _steps.end(), aStep.frame,
                                     [](int aFrame, const Step& aOther) { return aFrame < aOther.frame; });
    _steps.insert(at, std::move(aStep));
    return *this;
}

ScriptedInput& ScriptedInput::AddTouch(int aFrame, int aFingerId, TouchPhase aPhase, const Vector2& aPosition)
{
    Step step;
    step.frame = aFrame;
    step.fingerId = aFingerId;
    step.phase = aPhase;
    step.position = aPosition;
    return Add(std::move(step));
}

ScriptedInput& ScriptedInput::Press(int aFrame, int aFingerId, const Vector2& aPosition)
{
    return AddTouch(aFrame, aFingerId, TouchPhase::Began, aPosition);
}

ScriptedInput& ScriptedInput::Move(int aFrame, int aFingerId, const Vector2& aPosition)
{
    return AddTouch(aFrame, aFingerId, TouchPhase::Moved, aPosition);
}

ScriptedInput& ScriptedInput::Release(int aFrame, int aFingerId, const Vector2& aPosition)
{
    return AddTouch(aFrame, aFingerId, TouchPhase::Ended, aPosition);
}

ScriptedInput& ScriptedInput::Drag(int aFrame, int aFingerId, const Vector2& aFrom, const Vector2& aTo,
                                   int aFrames)
{
    // At least one move, which also keeps the division below from dividing by zero.
    const int frames = std::max(aFrames, 1);
    Press(aFrame, aFingerId, aFrom);
    // Counts from 1 so that the last move lands on aTo: from x 200 to 260 in 6 frames, starting at
    // frame 0, gives 210 in frame 1, 260 in frame 6 and the release in frame 7.
    for (int i = 1; i <= frames; ++i)
        Move(aFrame + i, aFingerId,
             aFrom + (aTo - aFrom) * (static_cast<float>(i) / static_cast<float>(frames)));
    return Release(aFrame + frames + 1, aFingerId, aTo);
}

ScriptedInput& ScriptedInput::Key(int aFrame, KeyCode aKey, bool aDown)
{
    Step step;
    step.frame = aFrame;
    step.kind = StepKind::Key;
    step.key = aKey;
    step.down = aDown;
    return Add(std::move(step));
}

ScriptedInput& ScriptedInput::Axis(int aFrame, std::string aName, float aValue)
{
    Step step;
    step.frame = aFrame;
    step.kind = StepKind::Axis;
    step.axis = std::move(aName);
    step.value = aValue;
    return Add(std::move(step));
}

ScriptedInput& ScriptedInput::ClearAxis(int aFrame, std::string aName)
{
    Step step;
    step.frame = aFrame;
    step.kind = StepKind::ClearAxis;
    step.axis = std::move(aName);
    return Add(std::move(step));
}

void ScriptedInput::Feed()
{
    // Feeding Input never calls back into a source, so the due range stays valid while it plays.
    const auto due = std::upper_bound(_steps.begin(), _steps.end(), _frame,
                                      [](int aFrame, const Step& aOther) { return aFrame < aOther.frame; });
    for (auto step = _steps.begin(); step != due; ++step)
    {
        switch (step->kind)
        {
        case StepKind::Touch:
            Input::FeedTouch(step->fingerId, step->phase, step->position);
            break;
        case StepKind::Key:
            Input::FeedKey(step->key, step->down);
            break;
        case StepKind::Axis:
            Input::SetAxisOverride(step->axis, step->value);
            break;
        case StepKind::ClearAxis:
            Input::ClearAxisOverride(step->axis);
            break;
        }
    }
    // Erased in one go after the loop, because step and due point into the vector.
    _steps.erase(_steps.begin(), due);
    ++_frame;
}
} // namespace Platform
