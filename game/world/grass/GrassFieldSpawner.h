#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
/// Placement data for laying grass fields by hand in an editor; the game itself does not call it.
class GrassFieldSpawner : public Platform::Component
{
    PLATFORM_COMPONENT(GrassFieldSpawner, Platform::Component)

public:
    Platform::Ref<Platform::SceneObject> root;
    float offsetRadius = 0.2f;
    Platform::Vector3 staticSpawnOffset{0};
    float density = 1;
    std::vector<Platform::Ref<Platform::SceneObject>> fields;

    /// A template chosen uniformly, or null without any.
    Platform::SceneObject* GetRandomField() const;
    /// (r cos a, 0, r sin a) with r uniform in [0, offsetRadius + 0.01] and a in [0, 360] degrees.
    Platform::Vector3 GetRandomOffset() const;
};
} // namespace Verdalune
