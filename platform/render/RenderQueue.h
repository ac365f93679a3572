#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Platform
{
struct Bounds;
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class World;

/// Per-instance values of a mesh draw, laid out as the shaders read them.
struct RenderInstance
{
    Matrix4 model{1};
    Vector4 color{1};
    Vector4 vertexOffset{0};
};

enum class DrawKind
{
    Mesh,
    Particles,
    BlobShadows
};

/// One draw call the backend will issue.
struct DrawItem
{
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// The renderer whose overrides apply beyond colour and vertex offset; null for a batch of
    /// renderers that override only those (their values are in the instances).
    const MeshRenderer* renderer = nullptr;
    const ParticleSystem* particles = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    /// Squared distance from the camera used for sorting.
    float distance = 0;
};

/// The light of the frame, from the first enabled DirectionalLight or the defaults.
struct FrameLight
{
    Vector3 direction{0.35f, -0.80f, 0.48f}; // the way light travels
    Color color;
    Color sky;
    Color ground;
    float shadowStrength = 0;
    float shadowPlaneHeight = 0;
};

/// What one camera sees this frame, culled, batched and sorted: opaque draws front to back
/// (renderers of the same mesh and material merged into instanced batches), then the blob
/// shadows in one instanced draw, then transparent meshes and particle systems back to front.
/// The UI comes after all of this and is not part of the queue. Backend-free, so batching and
/// order are testable without a GPU.
class RenderQueue
{
public:
    /// Collects the enabled renderers, particle systems and light of aWorld seen by aCamera.
    void Build(const Camera& aCamera, const World& aWorld);

    const std::vector<DrawItem>& Opaque() const { return _opaque; }
    /// Null when nothing casts a blob shadow.
    const DrawItem* BlobShadows() const { return _shadows.instanceCount > 0 ? &_shadows : nullptr; }
    const std::vector<DrawItem>& Transparent() const { return _transparent; }
    const std::vector<RenderInstance>& Instances() const { return _instances; }
    const FrameLight& Light() const { return _light; }
    /// Renderers and systems outside the view this frame.
    std::size_t CulledCount() const { return _culled; }
    /// Opaque and transparent draws plus the shadow draw.
    std::size_t DrawCount() const;

    /// The material drawn when a renderer has none (white lit).
    static const Material& DefaultMaterial();

private:
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    DrawItem _shadows;
    std::vector<RenderInstance> _instances;
    FrameLight _light;
    std::size_t _culled = 0;

    struct Candidate
    {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        const Material* material;
        float distance;
        bool batchable;
    };
    // Kept across frames, cleared and refilled, so a warm frame allocates nothing.
    std::vector<Candidate> _candidates;
    std::vector<Candidate> _opaqueCandidates;
    std::vector<RenderInstance> _shadowInstances;
    std::vector<std::pair<float, std::uint32_t>> _sortKeys;
    std::vector<DrawItem> _sortScratch;

    // The steps of Build, in order.
    void CollectMeshes(const Camera& aCamera, const World& aWorld);
    void AddBlobShadow(const MeshRenderer& aRenderer, const Bounds& aBounds);
    void SplitOffTransparent();
    void BatchOpaque();
    void AppendShadows();
    void AddParticles(const Camera& aCamera, const World& aWorld);
    /// Orders aItems by distance, nearest first unless aFarthestFirst; equal distances keep
    /// their order.
    void SortByDistance(std::vector<DrawItem>& aItems, bool aFarthestFirst);
};
} // namespace Platform
