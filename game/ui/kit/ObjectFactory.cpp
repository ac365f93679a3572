/*
 * Loads a template by its path and puts a copy into the current world; Create, in the header,
 * looks for a component on the result.
 */
#include "game/ui/kit/ObjectFactory.h"

#include "framework/log/A.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <string>

namespace Verdalune
{
Platform::SceneObject* ObjectFactory::Instantiate(std::string_view aPath, Platform::Transform* aParent)
{
    const Platform::SceneObject* source = Platform::Assets::LoadTemplate(aPath);
    // The copy below dereferences source, so a missing template has to end here.
    if (source == nullptr)
    {
        Korvane::A::Assert(true, "Can't create object at resource path `" + std::string(aPath) + "`!",
                           "[ObjectFactory]");
        return nullptr;
    }
    return Platform::World::Current().Instantiate(*source, aParent != nullptr ? &aParent->Object() : nullptr);
}
} // namespace Verdalune
