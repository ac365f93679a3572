/*
 * Forwards queries to the owning object and turns a change of the enabled flag into a call to the
 * world, made only while that object is live and active in its hierarchy.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform
{
Component::~Component()
{
    _lifetime.End();
}

Transform& Component::GetTransform() const
{
    return _object->GetTransform();
}

const std::string& Component::Name() const
{
    return _object->Name();
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _object != nullptr && _object->IsLive() && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool aEnabled)
{
    if (_enabled == aEnabled)
        return;
    _enabled = aEnabled;
    // A component not yet attached has no object; then just the flag changes and no hook runs.
    if (_object == nullptr || !_object->IsLive() || !_object->ActiveInHierarchy())
        return;
    World& world = _object->GetScene()->GetWorld();
    if (aEnabled)
        world.CallAwakeAndEnable(*this);
    else
        world.CallDisable(*this);
}
} // namespace Platform
