/*
 * Looks up root objects by exact name in list order, and destroys the scene with SceneObject's
 * header included.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace Platform
{
Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view aName) const
{
    for (std::size_t i = 0; i < _roots.Count(); ++i)
        if (_roots.At(i).Name() == aName)
            return &_roots.At(i);
    return nullptr;
}
} // namespace Platform
