/*
 * Builds the demo scene beneath a component's own object on waking, and owns the result.
 */
#include "platform/render/DemoSceneBuilder.h"

#include "platform/render/DemoScene.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

PLATFORM_DEFINE_TYPE(Platform::DemoSceneBuilder, "DemoSceneBuilder")

namespace Platform
{
DemoSceneBuilder::DemoSceneBuilder() = default;

// Defined here, where DemoScene is complete, because unique_ptr must delete it.
DemoSceneBuilder::~DemoSceneBuilder() = default;

void DemoSceneBuilder::Awake()
{
    if (_demo == nullptr)
        _demo = DemoScene::Build(Object().GetScene()->GetWorld(), &Object());
}
} // namespace Platform
