#pragma once

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/DataAsset.h"

namespace Platform
{
/// The built-in shaders. Every one reads "_Color" (tint) and multiplies vertex colours in.
enum class MaterialShader
{
    /// Vertex colours under the directional light and the hemispheric ambient; "_MainTex",
    /// "_Emission" and "_VertexOffset" apply.
    Lit,
    /// Vertex colour × "_Color" × "_MainTex", no lighting.
    Unlit,
    /// Sandy cracked ground blended to lush grass by the red channel of "_MaskTex"; colours
    /// "_DryColor", "_DryDarkColor", "_WetColor", "_WetDarkColor", pattern scale "_Tiling".
    Ground,
    /// Lit blades moved by "_VertexOffset" and swaying by "_Wind" with height (vertex y).
    Grass,
    /// Camera-facing particle quads: "_MainTex" (a soft disc by default) × particle colour.
    Particle
};

enum class BlendMode
{
    Opaque,
    /// Back-to-front, colour × alpha over what is behind.
    Alpha,
    /// Back-to-front, colour × alpha added to what is behind (glows, sparks).
    Additive
};

/// A shader with its default property values, as a data asset:
///   {"type": "Material", "shader": "Ground", "properties": {"colors": [{"name": "_DryColor",
///    "value": [0.9, 0.8, 0.6, 1]}]}}
/// Renderers may override any property for themselves (MeshRenderer::SetPropertyBlock).
class Material : public DataAsset
{
    PLATFORM_DATA_ASSET(Material, DataAsset)

    MaterialShader shader = MaterialShader::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    /// Draws back faces too (grass blades, leaves made of planes).
    bool doubleSided = false;
    MaterialPropertyBlock properties;

    bool IsTransparent() const { return blendMode != BlendMode::Opaque; }
    Material& SetColor(std::string_view aName, const Color& aValue);
    Material& SetVector(std::string_view aName, const Vector4& aValue);
    Material& SetFloat(std::string_view aName, float aValue);
    Material& SetTexture(std::string_view aName, const Texture* aValue);
};
} // namespace Platform

PLATFORM_ENUM(Platform::MaterialShader, "MaterialShader", {"Lit", 0}, {"Unlit", 1}, {"Ground", 2},
              {"Grass", 3}, {"Particle", 4})
PLATFORM_ENUM(Platform::BlendMode, "BlendMode", {"Opaque", 0}, {"Alpha", 1}, {"Additive", 2})
