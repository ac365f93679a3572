/*
 * Helpers for walking a transform's children and parents.
 */
#include "game/ui/kit/TransformExtension.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Verdalune
{
void TransformExtension::ActivateAll(Platform::Transform& aTransform)
{
    for (std::size_t i = 0; i < aTransform.ChildCount(); ++i)
    {
        Platform::SceneObject& child = aTransform.GetChild(i).Object();
        if (!child.ActiveSelf())
            child.SetActive(true);
    }
}

Platform::Vector3 TransformExtension::PositionIn(const Platform::Transform& aTransform,
                                                 const Platform::Transform& aAncestor)
{
    const Platform::Transform* t = &aTransform;
    Platform::Vector3 position = t->LocalPosition();
    // Steps up before adding, and stops once aAncestor's own offset is in: x offsets of 5, 20 and
    // 100 give 125. If aAncestor is not above aTransform, the sum runs on to the root. Rotation
    // and scale are ignored.
    while (t != &aAncestor && (t = t->Parent()) != nullptr)
        position += t->LocalPosition();
    return position;
}
} // namespace Verdalune
