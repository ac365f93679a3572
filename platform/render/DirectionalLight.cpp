/*
 * Turns an object's orientation into a light direction and lists each light in a shared per-type
 * register while it is enabled, so that Main can answer without searching the scene.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/scene/LiveInstances.h"

PLATFORM_DEFINE_TYPE(Platform::DirectionalLight, "DirectionalLight", PLATFORM_FIELD(color),
                     PLATFORM_FIELD(intensity), PLATFORM_FIELD(skyColor), PLATFORM_FIELD(groundColor),
                     PLATFORM_FIELD(ambientIntensity), PLATFORM_FIELD(shadowStrength),
                     PLATFORM_FIELD(shadowPlaneHeight))

namespace Platform
{
Vector3 DirectionalLight::Direction() const
{
    // Normalised here, so the unit length does not depend on what Forward returns.
    return Math::SafeNormalize(GetTransform().Forward());
}

DirectionalLight* DirectionalLight::Main()
{
    const auto& lights = LiveInstances<DirectionalLight>::Of().Items();
    return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::OnEnable()
{
    LiveInstances<DirectionalLight>::Of().Add(this);
}

void DirectionalLight::OnDisable()
{
    LiveInstances<DirectionalLight>::Of().Remove(this);
}
} // namespace Platform
