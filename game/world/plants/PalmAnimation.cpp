/*
 * Regrows a tree in two timed phases, driven by Tick once Show has been called. Init sets the
 * dormant look and records where the dead trunk stands, so it has to run before Show. The trunk
 * phase moves both trunks on one curve, and the crown phase then scales the crown. Both share
 * _timer, which restarts between them, and _isActive, which ends the ticking.
 */
#include "game/world/plants/PalmAnimation.h"

#include "game/world/plants/GeneralScale.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

PLATFORM_DEFINE_TYPE(Verdalune::PalmAnimation, "PalmAnimation", PLATFORM_FIELD(crown),
                     PLATFORM_FIELD(deadTree), PLATFORM_FIELD(tree), PLATFORM_FIELD(showTreeTime).Above(0),
                     PLATFORM_FIELD(showCrownTime).Above(0), PLATFORM_FIELD(animateGeneralScale),
                     PLATFORM_FIELD(fromGaneralScale), PLATFORM_FIELD(toGeneralScale),
                     PLATFORM_FIELD(generalScaleCurve), PLATFORM_FIELD(fromScale), PLATFORM_FIELD(toScale),
                     PLATFORM_FIELD(scaleCurve), PLATFORM_FIELD(fromLocalPosition),
                     PLATFORM_FIELD(toLocalPosition), PLATFORM_FIELD(showTreeCurve))

namespace Verdalune
{
namespace
{
void SetActive(const Platform::Ref<Platform::SceneObject>& aObject, bool aActive)
{
    if (aObject != nullptr)
        aObject->SetActive(aActive);
}
} // namespace

void PalmAnimation::Init()
{
    SetActive(crown, false);
    SetActive(tree, false);
    SetActive(deadTree, true);
    if (deadTree != nullptr)
        _startDeadTreePos = deadTree->GetTransform().LocalPosition();
    _hideDeadTreePos = _startDeadTreePos;
    _hideDeadTreePos.y = HiddenDeadTreeY;
}

void PalmAnimation::Show()
{
    SetActive(tree, true);
    // The crown is still inactive here; setting its scale now means it appears at fromScale when
    // the trunk phase ends.
    if (crown != nullptr)
        crown->GetTransform().SetLocalScale(fromScale);
    if (tree != nullptr)
        tree->GetTransform().SetLocalPosition(fromLocalPosition);
    _timer = 0;
    _isActive = true;
    _phase = Phase::Trunk;
}

void PalmAnimation::Tick(float /*aDelta*/)
{
    if (!_isActive)
        return;
    if (_phase == Phase::Trunk)
        TickTrunk();
    else
        TickCrown();
}

void PalmAnimation::TickTrunk()
{
    _timer += Platform::Time::DeltaTime();
    // Not clamped: with showTreeTime 0.5, a last frame at 0.52 evaluates the curves at 1.04, so
    // the final pose depends on their values past 1.
    const float t = _timer / showTreeTime;
    const float c = showTreeCurve.Evaluate(t);
    if (animateGeneralScale)
        GeneralScale::Apply(GetTransform(), fromGaneralScale, toGeneralScale, generalScaleCurve, t);
    if (deadTree != nullptr)
        deadTree->GetTransform().SetLocalPosition(_startDeadTreePos +
                                                  (_hideDeadTreePos - _startDeadTreePos) * c);
    if (tree != nullptr)
        tree->GetTransform().SetLocalPosition(fromLocalPosition + (toLocalPosition - fromLocalPosition) * c);
    // The pose is applied before this test, so the frame that passes showTreeTime still moves the
    // trunks before the phase changes.
    if (_timer <= showTreeTime)
        return;
    SetActive(crown, true);
    SetActive(deadTree, false);
    _phase = Phase::Crown;
    _timer = 0;
}

void PalmAnimation::TickCrown()
{
    _timer += Platform::Time::DeltaTime();
    if (crown != nullptr)
        crown->GetTransform().SetLocalScale(fromScale + (toScale - fromScale) *
                                                            scaleCurve.Evaluate(_timer / showCrownTime));
    // The scale above is set first, so the last active frame evaluates the curve at 1 or beyond
    // before ticking stops.
    _isActive = _timer < showCrownTime;
}
} // namespace Verdalune
