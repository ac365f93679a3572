/*
 * Registers four Material fields for reflection and gives Material setters that forward a name and
 * value to its property block, then return the same material so that calls can be chained.
 */
#include "platform/render/Material.h"

PLATFORM_DEFINE_TYPE(Platform::Material, "Material", PLATFORM_FIELD(shader), PLATFORM_FIELD(blendMode),
                     PLATFORM_FIELD(doubleSided), PLATFORM_FIELD(properties))

namespace Platform
{
Material& Material::SetColor(std::string_view aName, const Color& aValue)
{
    properties.SetColor(aName, aValue);
    return *this;
}

Material& Material::SetVector(std::string_view aName, const Vector4& aValue)
{
    properties.SetVector(aName, aValue);
    return *this;
}

Material& Material::SetFloat(std::string_view aName, float aValue)
{
    properties.SetFloat(aName, aValue);
    return *this;
}

Material& Material::SetTexture(std::string_view aName, const Texture* aValue)
{
    // A null texture takes the entry out of the block instead of storing a null.
    properties.SetTexture(aName, aValue);
    return *this;
}
} // namespace Platform
