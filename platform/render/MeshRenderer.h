#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Platform
{
class Material;
class Mesh;

/// Draws a mesh with a material at its object's transform. Per-renderer overrides (a property
/// block) change colours, textures or "_VertexOffset" for this renderer only, without a new
/// material. Renderers of one mesh and material whose overrides are only "_Color" and
/// "_VertexOffset" are drawn together as instances of one draw call (grass costs a few draws).
class MeshRenderer : public Component
{
    PLATFORM_COMPONENT(MeshRenderer, Component)

public:
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// A soft dark disc on the ground under the object (see DirectionalLight for the ground).
    bool blobShadow = false;
    /// Radius of the disc in world units; 0 takes it from the renderer's bounds.
    float blobShadowRadius = 0;

    /// Replaces this renderer's overrides with a copy of aBlock (an empty block clears them).
    void SetPropertyBlock(const MaterialPropertyBlock& aBlock) { _overrides = aBlock; }
    /// Copies this renderer's overrides into aBlock.
    void GetPropertyBlock(MaterialPropertyBlock& aBlock) const { aBlock = _overrides; }
    const MaterialPropertyBlock& PropertyBlock() const { return _overrides; }

    /// The mesh's bounds in world space (empty without a mesh).
    Bounds WorldBounds() const;

    /// Enabled renderers on active objects in live scenes.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock _overrides;
};
} // namespace Platform
