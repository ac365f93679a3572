#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Texture;

// Named values of a material or of one renderer's overrides. The names are the shader's
// property names ("_Color", "_VertexOffset", "_MaskTex"); ids are the interned form of a name.

struct ColorProperty
{
    PLATFORM_STRUCT(ColorProperty)
    std::string name;
    Color value = Color::White();
    mutable int id = -1; // resolved from name on first lookup
};

struct VectorProperty
{
    PLATFORM_STRUCT(VectorProperty)
    std::string name;
    Vector4 value{0};
    mutable int id = -1;
};

struct FloatProperty
{
    PLATFORM_STRUCT(FloatProperty)
    std::string name;
    float value = 0;
    mutable int id = -1;
};

struct TextureProperty
{
    PLATFORM_STRUCT(TextureProperty)
    std::string name;
    const Texture* value = nullptr;
    mutable int id = -1;
};

/// A set of shader property values by name. Materials keep their defaults in one; a mesh
/// renderer keeps its own overrides in another, which win over the material's. Copying a block
/// copies its values (textures are shared, not copied).
class MaterialPropertyBlock
{
    PLATFORM_STRUCT(MaterialPropertyBlock)

public:
    /// The id of a property name; the same name always gives the same id within a run.
    static int PropertyToId(std::string_view aName);
    /// The name of an id, or an empty string for an unknown id.
    static const std::string& IdToName(int aId);

    void SetColor(int aId, const Color& aValue);
    void SetVector(int aId, const Vector4& aValue);
    void SetFloat(int aId, float aValue);
    /// A null texture removes the entry, so the material's texture shows again.
    void SetTexture(int aId, const Texture* aValue);
    void SetColor(std::string_view aName, const Color& aValue) { SetColor(PropertyToId(aName), aValue); }
    void SetVector(std::string_view aName, const Vector4& aValue) { SetVector(PropertyToId(aName), aValue); }
    void SetFloat(std::string_view aName, float aValue) { SetFloat(PropertyToId(aName), aValue); }
    void SetTexture(std::string_view aName, const Texture* aValue)
    {
        SetTexture(PropertyToId(aName), aValue);
    }

    /// Each returns null when the block has no value of that name.
    const Color* FindColor(int aId) const;
    const Vector4* FindVector(int aId) const;
    const float* FindFloat(int aId) const;
    const Texture* FindTexture(int aId) const;

    /// The value, or aFallback when absent.
    Color GetColor(int aId, const Color& aFallback = Color::Clear()) const;
    Vector4 GetVector(int aId, const Vector4& aFallback = Vector4(0)) const;
    float GetFloat(int aId, float aFallback = 0) const;

    bool IsEmpty() const { return colors.empty() && vectors.empty() && floats.empty() && textures.empty(); }
    void Clear();
    /// Copies every value of aOther into this block (aOther's win).
    void Merge(const MaterialPropertyBlock& aOther);
    /// True when the only values are the colour "_Color" and the vector "_VertexOffset": the
    /// renderer draws such renderers of one mesh and material as instances of a single draw.
    bool HoldsOnlyInstanceValues() const;

    /// Reflected storage (asset files write these lists); change values through the setters.
    std::vector<ColorProperty> colors;
    std::vector<VectorProperty> vectors;
    std::vector<FloatProperty> floats;
    std::vector<TextureProperty> textures;
};

/// The ids of the names the built-in shaders read.
namespace ShaderProperty
{
int Color();        // "_Color": tint multiplied with vertex colours (white)
int MainTex();      // "_MainTex": base texture (white)
int Emission();     // "_Emission": colour added after lighting (black)
int VertexOffset(); // "_VertexOffset": object-space offset of every vertex, xyz (0)
int MaskTex();      // "_MaskTex": ground wetness in red, 0 dry to 1 wet (black)
int DryColor();     // "_DryColor": sand
int DryDarkColor(); // "_DryDarkColor": cracks and darker sand
int WetColor();     // "_WetColor": lush grass
int WetDarkColor(); // "_WetDarkColor": darker grass and the damp rim
int Tiling();       // "_Tiling": ground pattern cells per world unit
int Wind();         // "_Wind": sway of grass tips in world units
} // namespace ShaderProperty
} // namespace Platform
