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
} // namespace Verdalune
