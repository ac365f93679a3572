#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace Platform
{
Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view aName) const
{
    for (const auto& root : _roots)
        if (root->Name() == aName)
            return root.get();
    return nullptr;
}
} // namespace Platform
