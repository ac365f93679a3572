/*
 * Runs a two-step looping hand animation on a task chain. Start queues the two turns; while a turn
 * is running, each call moves the clock with Advance, poses the objects and lets Finished say
 * whether the chain may go on. Both steps share _time, which is why it must be back at 0 when one
 * hands over to the next.
 */
#include "game/ui/lobby/TutorialTapToPlay.h"

#include "framework/tasks/KorTaskManager.h"
#include "game/ui/kit/CurveExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::TutorialTapToPlay, "TutorialTapToPlay", PLATFORM_FIELD(handPivot),
                     PLATFORM_FIELD(rotationDuration), PLATFORM_FIELD(fromRotation),
                     PLATFORM_FIELD(toRotation), PLATFORM_FIELD(rotationCurve), PLATFORM_FIELD(handWave),
                     PLATFORM_FIELD(fromScale), PLATFORM_FIELD(toScale))

namespace Verdalune
{
using Platform::Vector3;

namespace
{
constexpr float kRest = 0.5f;
} // namespace

void TutorialTapToPlay::Start()
{
    _tasks = Korvane::KorTaskManager::Do(true);
    _tasks->Task([this] { return TurnHand(); }).Task([this] { return TurnBackAndRipple(); }).Delay(kRest);
}

void TutorialTapToPlay::OnDestroy()
{
    // The queued steps capture this, so the chain is killed before the element goes away.
    if (_tasks != nullptr)
        _tasks->Kill();
    _tasks.reset();
    UIElement::OnDestroy();
}

float TutorialTapToPlay::Advance()
{
    _time += Platform::Time::DeltaTime();
    // A duration of 0 gives progress 1 at once and avoids the division; progress can also pass 1,
    // as 0.4 s of 0.35 s gives about 1.14.
    return CurveExtension::Evaluate(rotationCurve, rotationDuration > 0 ? _time / rotationDuration : 1.0f);
}

bool TutorialTapToPlay::Finished()
{
    if (_time < rotationDuration)
        return false;
    _time = 0;
    return true;
}

bool TutorialTapToPlay::TurnHand()
{
    const float v = Advance();
    if (handPivot != nullptr)
        handPivot->GetTransform().SetLocalEulerAngles(fromRotation + (toRotation - fromRotation) * v);
    return Finished();
}

bool TutorialTapToPlay::TurnBackAndRipple()
{
    const float v = Advance();
    if (handPivot != nullptr)
        handPivot->GetTransform().SetLocalEulerAngles(toRotation + (fromRotation - toRotation) * v);
    if (handWave != nullptr)
    {
        handWave->GetTransform().SetLocalScale(fromScale + (toScale - fromScale) * v);
        handWave->alpha = 1 - v;
    }
    return Finished();
}
} // namespace Verdalune
