/*
 * Hides the crown in Init, reveals it in Show and scales it in Tick until the timer reaches
 * animationTime. Tick does nothing until Show has set _isActive.
 */
#include "game/world/plants/TreeAnimation.h"

#include "game/world/plants/GeneralScale.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

PLATFORM_DEFINE_TYPE(Verdalune::TreeAnimation, "TreeAnimation", PLATFORM_FIELD(crown),
                     PLATFORM_FIELD(animationTime).Above(0), PLATFORM_FIELD(animateGeneralScale),
                     PLATFORM_FIELD(fromGaneralScale), PLATFORM_FIELD(toGeneralScale),
                     PLATFORM_FIELD(generalScaleCurve), PLATFORM_FIELD(fromScale), PLATFORM_FIELD(toScale),
                     PLATFORM_FIELD(scaleCurve))

namespace Verdalune
{
void TreeAnimation::Init()
{
    if (crown != nullptr)
        crown->SetActive(false);
}

void TreeAnimation::Show()
{
    if (crown != nullptr)
    {
        // The start scale is set before the crown becomes active, so it does not appear at its
        // previous size.
        crown->GetTransform().SetLocalScale(fromScale);
        crown->SetActive(true);
    }
    _timer = 0;
    _isActive = true;
}

void TreeAnimation::Tick(float /*aDelta*/)
{
    if (!_isActive)
        return;
    _timer += Platform::Time::DeltaTime();
    const float t = _timer / animationTime;
    if (animateGeneralScale)
        GeneralScale::Apply(GetTransform(), fromGaneralScale, toGeneralScale, generalScaleCurve, t);
    if (crown != nullptr)
        crown->GetTransform().SetLocalScale(fromScale + (toScale - fromScale) * scaleCurve.Evaluate(t));
    // Tested after the scales are written, so the tick that reaches the end is still applied. With
    // animationTime 0.5 and steps of 0.2, the third tick uses t = 1.2 and is the last.
    _isActive = _timer < animationTime;
}
} // namespace Verdalune
