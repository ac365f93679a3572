/*
 * Supplies the out-of-line parts of Ref: the weak handle it tests before handing out a target,
 * where a transform borrows its object's lifetime, and the throw for a failed dereference.
 */
#include "platform/scene/Ref.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Detail
{
std::weak_ptr<const void> Watch(const SceneObject* aObject)
{
    return aObject->GetLifetime().Watch();
}

std::weak_ptr<const void> Watch(const Component* aComponent)
{
    return aComponent->GetLifetime().Watch();
}

std::weak_ptr<const void> Watch(const Transform* aTransform)
{
    return aTransform->Object().GetLifetime().Watch();
}

void ThrowMissing(const char* aWhat)
{
    throw MissingReference(std::string("Used ") + aWhat + " through a reference.");
}
} // namespace Platform::Detail
