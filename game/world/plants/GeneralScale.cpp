/*
 * Nothing here clamps the curve: from 1 to 3, a curve value of 1.5 gives 4.
 */
#include "game/world/plants/GeneralScale.h"

#include "platform/scene/Transform.h"

namespace Verdalune
{
void GeneralScale::Apply(Platform::Transform& aTransform, const Platform::Vector3& aFrom,
                         const Platform::Vector3& aTo, const Platform::Curve& aCurve, float aTime)
{
    aTransform.SetLocalScale(aFrom + (aTo - aFrom) * aCurve.Evaluate(aTime));
}
} // namespace Verdalune
