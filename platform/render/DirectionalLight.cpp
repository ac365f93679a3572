#include "platform/render/DirectionalLight.h"

#include "platform/render/EnabledList.h"

PLATFORM_DEFINE_TYPE(Platform::DirectionalLight, "DirectionalLight", PLATFORM_FIELD(color),
                     PLATFORM_FIELD(intensity), PLATFORM_FIELD(skyColor), PLATFORM_FIELD(groundColor),
                     PLATFORM_FIELD(ambientIntensity), PLATFORM_FIELD(shadowStrength),
                     PLATFORM_FIELD(shadowPlaneHeight))

namespace Platform
{
namespace
{
EnabledList<DirectionalLight>& List()
{
    static EnabledList<DirectionalLight> list;
    return list;
}
} // namespace

Vector3 DirectionalLight::Direction() const
{
    return Math::SafeNormalize(GetTransform().Forward());
}

DirectionalLight* DirectionalLight::Main()
{
    const auto& lights = List().Items();
    return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::OnEnable()
{
    List().Add(this);
}

void DirectionalLight::OnDisable()
{
    List().Remove(this);
}
} // namespace Platform
