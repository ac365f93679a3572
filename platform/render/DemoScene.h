#pragma once

#include "platform/math/Math.h"

#include <memory>
#include <vector>

namespace Platform
{
class Camera;
class Material;
class Mesh;
class SceneObject;
class Texture;
class World;

/// The renderer's sandbox (`--level Demo`): a ground plane whose painted mask shows dry sand
/// turning into lush grass, low-poly trees, rocks, coins and a character casting blob shadows,
/// grass blades drawn as instances, and a water spray of particles. Built in code, so it needs
/// no asset files; it doubles as the screenshot test's scene.
class DemoScene
{
public:
    /// Builds the scene into aWorld's active scene, or under aParent (so that it lives and dies
    /// with aParent's scene). The returned object owns the meshes, materials and textures the
    /// scene draws with: keep it while the scene lives.
    static std::unique_ptr<DemoScene> Build(World& aWorld, SceneObject* aParent = nullptr);
    ~DemoScene();

    Camera& MainCamera() const { return *_camera; }
    /// The ground's mask (red 0 dry, 255 wet), 256 texels square over the ground's 64 units.
    Texture& Mask() const { return *_mask; }

    /// Half the ground's side in world units (the mask covers -uvToWorld..+uvToWorld).
    static constexpr float uvToWorld = 32;

    // Places the screenshot test looks at, in world space.
    Vector3 DryGroundPoint() const { return {2.5f, 0, 6.5f}; }
    Vector3 WetGroundPoint() const { return {-1.2f, 0, -1.0f}; }
    /// Centres of two side faces of the crate: one facing the sun, one turned away.
    Vector3 LitFacePoint() const;
    Vector3 ShadedFacePoint() const;

private:
    class Builder;

    DemoScene() = default;

    std::vector<std::shared_ptr<Mesh>> _meshes;
    std::vector<std::shared_ptr<Material>> _materials;
    std::shared_ptr<Texture> _mask;
    Camera* _camera = nullptr;
    SceneObject* _crate = nullptr;
};
} // namespace Platform
