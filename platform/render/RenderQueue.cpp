/*
 * Turns one camera's view of a world into lists of draws with a shared array of per-instance
 * values. Build clears the previous frame's data and reads the light, then gathers the visible
 * meshes as candidates. Transparent candidates become single draws and opaque ones are merged into
 * batches; blob shadows and particle systems follow. Each mesh or shadow draw refers to its
 * instances by a start index and a count, so draws can be sorted without moving any instance. The
 * steps depend on one another's results and must keep their order.
 */
#include "platform/render/RenderQueue.h"

#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace Platform
{
namespace
{
struct Frustum
{
    // Each plane holds an inward normal in xyz and its offset in w, so a point p is inside when
    // dot(xyz, p) + w is not negative.
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4& aViewProjection)
    {
        // glm stores matrices by column, so a row is gathered by taking the same element of all
        // four columns.
        auto row = [&](int aRow)
        {
            return Vector4(aViewProjection[0][aRow], aViewProjection[1][aRow], aViewProjection[2][aRow],
                           aViewProjection[3][aRow]);
        };
        // A clip-space point is visible when -w <= x, y, z <= w. Each of the six inequalities,
        // written with matrix rows, is a plane in world space: -w <= x gives row 3 + row 0, and x
        // <= w gives row 3 - row 0.
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        for (Vector4& plane : planes)
        {
            // Dividing by the normal's length makes the plane equation yield a true distance,
            // which SeesSphere compares with a radius. A zero normal is left alone to avoid
            // dividing by zero.
            const float length = glm::length(Vector3(plane));
            if (length > 0)
                plane /= length;
        }
    }

    // Rejects a sphere only when it lies wholly behind one plane. Near a corner of the view, a
    // sphere that is just outside can still pass, which costs a draw but never loses a visible
    // object.
    bool SeesSphere(const Vector3& aCentre, float aRadius) const
    {
        return std::all_of(planes.begin(), planes.end(),
                           [&](const Vector4& aPlane)
                           { return glm::dot(Vector3(aPlane), aCentre) + aPlane.w >= -aRadius; });
    }
};

// The lists of enabled components span all worlds, so each component is checked against the one
// being drawn. An object without a scene belongs to none.
bool InWorld(const Component& aComponent, const World& aWorld)
{
    const Scene* scene = aComponent.Object().GetScene();
    return scene != nullptr && &scene->GetWorld() == &aWorld;
}

bool OnLayer(const Component& aComponent, int aMask)
{
    // The shift binds tighter than the &, so this tests the bit numbered by the layer. With mask 5
    // (binary 101), layers 0 and 2 pass and layer 1 does not. The layer must lie in 0 to 31 for
    // the shift to be defined.
    return (static_cast<unsigned>(aMask) >> static_cast<unsigned>(aComponent.Object().Layer()) & 1u) != 0;
}

// Reports each broken mesh once, not every frame.
bool MeshUsable(const Mesh& aMesh)
{
    static std::unordered_set<std::uint64_t> reported;
    const std::string problem = aMesh.Problem();
    if (problem.empty())
        return true;
    // insert reports true only for an id not yet in the set, so the error is logged once per mesh
    // for the life of the process.
    if (reported.insert(aMesh.UniqueId()).second)
        EngineLog::Error("Renderer: mesh '" + aMesh.name + "' is not drawn: " + problem);
    return false;
}

Vector4 ToVector(const Color& aColor)
{
    return {aColor.r, aColor.g, aColor.b, aColor.a};
}

// Colour and vertex offset come from the renderer's own property block when it sets them,
// otherwise from the material. Because they travel in the instance, renderers that differ only in
// these can share one draw.
RenderInstance MakeInstance(const MeshRenderer& aRenderer, const Material& aMaterial)
{
    RenderInstance instance;
    instance.model = aRenderer.GetTransform().LocalToWorld();
    const MaterialPropertyBlock& block = aRenderer.PropertyBlock();
    const Color* color = block.FindColor(ShaderProperty::Color());
    instance.color = ToVector(
        color != nullptr ? *color : aMaterial.properties.GetColor(ShaderProperty::Color(), Color::White()));
    const Vector4* offset = block.FindVector(ShaderProperty::VertexOffset());
    instance.vertexOffset =
        offset != nullptr ? *offset : aMaterial.properties.GetVector(ShaderProperty::VertexOffset());
    return instance;
}

// Without a main light in this world, the colours and strengths come from a default-constructed
// DirectionalLight and the direction from FrameLight's initial value.
FrameLight LightOf(const World& aWorld)
{
    FrameLight light;
    const DirectionalLight defaults;
    const DirectionalLight* source = &defaults;
    DirectionalLight* main = DirectionalLight::Main();
    if (main != nullptr && InWorld(*main, aWorld))
    {
        source = main;
        light.direction = main->Direction();
    }
    light.direction = Math::SafeNormalize(light.direction);
    light.color = source->color * source->intensity;
    light.sky = source->skyColor * source->ambientIntensity;
    light.ground = source->groundColor * source->ambientIntensity;
    light.shadowStrength = Math::Clamp01(source->shadowStrength);
    light.shadowPlaneHeight = source->shadowPlaneHeight;
    return light;
}
float DistanceSquared(const Vector3& aPoint, const Vector3& aEye)
{
    const Vector3 d = aPoint - aEye;
    return glm::dot(d, d);
}
} // namespace

const Material& RenderQueue::DefaultMaterial()
{
    // A single shared object, so that renderers without a material compare equal by pointer in
    // BatchOpaque and can be batched together.
    static const Material material;
    return material;
}

std::size_t RenderQueue::DrawCount() const
{
    return _opaque.size() + _transparent.size() + (BlobShadows() != nullptr ? 1 : 0);
}

void RenderQueue::Build(const Camera& aCamera, const World& aWorld)
{
    _opaque.clear();
    _transparent.clear();
    _instances.clear();
    _candidates.clear();
    _opaqueCandidates.clear();
    _shadowInstances.clear();
    _shadows = {};
    _shadows.kind = DrawKind::BlobShadows;
    _culled = 0;
    // Must come before CollectMeshes, because AddBlobShadow reads the light's direction, strength
    // and plane height.
    _light = LightOf(aWorld);

    CollectMeshes(aCamera, aWorld);
    SplitOffTransparent();
    BatchOpaque();
    AppendShadows();
    AddParticles(aCamera, aWorld);
    // Sorted last, so that transparent meshes and particle systems are ordered together.
    SortByDistance(_transparent, true);
}

// std::stable_sort takes a buffer from the heap at every call; sorting (distance, place) keys in
// place and reordering through a kept vector is as stable and allocates nothing once warm.
void RenderQueue::SortByDistance(std::vector<DrawItem>& aItems, bool aFarthestFirst)
{
    _sortKeys.clear();
    // Negating the distance lets one ascending sort serve both orders, and the index breaks ties.
    // Distances 4, 9, 4 farthest first give keys (-4,0), (-9,1), (-4,2), so the items come out as
    // 1, 0, 2.
    for (std::size_t i = 0; i < aItems.size(); ++i)
        _sortKeys.emplace_back(aFarthestFirst ? -aItems[i].distance : aItems[i].distance,
                               static_cast<std::uint32_t>(i));
    std::sort(_sortKeys.begin(), _sortKeys.end());
    _sortScratch.clear();
    for (const auto& [distance, place] : _sortKeys)
        _sortScratch.push_back(aItems[place]);
    aItems.swap(_sortScratch);
}

void RenderQueue::CollectMeshes(const Camera& aCamera, const World& aWorld)
{
    const Frustum frustum(aCamera.ViewProjectionMatrix());
    const Vector3 eye = aCamera.ViewPosition();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled())
    {
        if (renderer->mesh == nullptr || !InWorld(*renderer, aWorld) ||
            !OnLayer(*renderer, aCamera.cullingMask))
            continue;
        // The geometry may be built on first use, so this must precede the checks on its problem
        // and indices and the reading of its bounds.
        renderer->mesh->EnsureBuilt();
        if (!MeshUsable(*renderer->mesh) || renderer->mesh->indices.empty())
            continue;
        const Bounds bounds = renderer->WorldBounds();
        const Vector3 centre = bounds.Center();
        // Half the box's diagonal is the radius of the sphere around it: a 2 by 2 by 2 box gives
        // about 1.73. A mesh culled here adds no blob shadow either.
        if (!frustum.SeesSphere(centre, glm::length(bounds.Size()) * 0.5f))
        {
            ++_culled;
            continue;
        }
        const Material* material = renderer->material != nullptr ? renderer->material : &DefaultMaterial();
        _candidates.push_back({renderer, renderer->mesh, material, DistanceSquared(centre, eye),
                               renderer->PropertyBlock().HoldsOnlyInstanceValues()});
        if (renderer->blobShadow)
            AddBlobShadow(*renderer, bounds);
    }
}

// A disc under the object, pushed along the light by the object's height, fading as the object
// rises.
void RenderQueue::AddBlobShadow(const MeshRenderer& aRenderer, const Bounds& aBounds)
{
    const Vector3 centre = aBounds.Center();
    const Vector3 size = aBounds.Size();
    const float radius =
        aRenderer.blobShadowRadius > 0 ? aRenderer.blobShadowRadius : std::max(size.x, size.z) * 0.5f;
    // Height of the object's underside above the shadow plane, held at 0 for objects that reach
    // below it.
    const float height = std::max(aBounds.min.y - _light.shadowPlaneHeight, 0.0f);
    // The lower limit of 0.2 keeps a level or upward light from dividing by zero or throwing the
    // shadow far away.
    const float fall = std::max(-_light.direction.y, 0.2f);
    const Vector2 drift = Vector2(_light.direction.x, _light.direction.z) / fall *
                          std::min(height + size.y * 0.15f, radius * 0.6f);
    // For a radius of 0.5 the divisor is 2.5: the shadow is at full strength on the plane, at half
    // strength at height 1.25 and gone at 2.5.
    const float fade = Math::Clamp01(1.0f - height / (radius * 4.0f + 0.5f));
    if (radius > 0 && fade > 0)
    {
        RenderInstance shadow;
        shadow.model = glm::translate(Matrix4(1), Vector3(centre.x + drift.x, _light.shadowPlaneHeight,
                                                          centre.z + drift.y)) *
                       glm::scale(Matrix4(1), Vector3(radius * 3.2f, 1, radius * 3.2f));
        shadow.color = Vector4(0, 0, 0, _light.shadowStrength * fade);
        _shadowInstances.push_back(shadow);
    }
}

// Transparent renderers become one draw each; the opaque ones are kept for batching.
void RenderQueue::SplitOffTransparent()
{
    for (const Candidate& candidate : _candidates)
    {
        if (candidate.material->IsTransparent())
        {
            DrawItem item;
            item.mesh = candidate.mesh;
            item.material = candidate.material;
            item.renderer = candidate.renderer;
            // Read before the push below, so it is the index the new instance will get.
            item.firstInstance = static_cast<std::uint32_t>(_instances.size());
            item.instanceCount = 1;
            item.distance = candidate.distance;
            _instances.push_back(MakeInstance(*candidate.renderer, *candidate.material));
            _transparent.push_back(item);
        }
        else
            _opaqueCandidates.push_back(candidate);
    }
}

// Opaque: group renderers that can share a draw, then order the draws front to back.
void RenderQueue::BatchOpaque()
{
    std::vector<Candidate>& opaque = _opaqueCandidates;
    // Puts batchable candidates first and brings equal material and mesh together, nearest first
    // within a run. std::less is used because a plain < between unrelated pointers has no
    // guaranteed order.
    std::sort(opaque.begin(), opaque.end(),
              [](const Candidate& aA, const Candidate& aB)
              {
                  if (aA.batchable != aB.batchable)
                      return aA.batchable;
                  if (aA.material != aB.material)
                      return std::less<const Material*>()(aA.material, aB.material);
                  if (aA.mesh != aB.mesh)
                      return std::less<const Mesh*>()(aA.mesh, aB.mesh);
                  return aA.distance < aB.distance;
              });
    for (std::size_t i = 0; i < opaque.size();)
    {
        // A candidate that is not batchable stays a run of one, since its overrides need a draw of
        // their own.
        std::size_t end = i + 1;
        if (opaque[i].batchable)
            while (end < opaque.size() && opaque[end].batchable &&
                   opaque[end].material == opaque[i].material && opaque[end].mesh == opaque[i].mesh)
                ++end;
        DrawItem item;
        item.mesh = opaque[i].mesh;
        item.material = opaque[i].material;
        item.renderer = opaque[i].batchable ? nullptr : opaque[i].renderer;
        item.firstInstance = static_cast<std::uint32_t>(_instances.size());
        item.instanceCount = static_cast<std::uint32_t>(end - i);
        item.distance = opaque[i].distance; // the nearest, as the run is sorted by distance
        for (std::size_t k = i; k < end; ++k)
            _instances.push_back(MakeInstance(*opaque[k].renderer, *opaque[k].material));
        _opaque.push_back(item);
        i = end;
    }
    // The sort above served the grouping; this one orders the finished draws by their nearest
    // instance, so that nearer surfaces can hide farther ones before they are shaded.
    SortByDistance(_opaque, false);
}

// Shadows are gathered apart during collection and copied in here as one block, because an
// instanced draw needs its instances side by side. With none, the count stays 0 and BlobShadows()
// returns null.
void RenderQueue::AppendShadows()
{
    if (!_shadowInstances.empty())
    {
        _shadows.firstInstance = static_cast<std::uint32_t>(_instances.size());
        _shadows.instanceCount = static_cast<std::uint32_t>(_shadowInstances.size());
        _instances.insert(_instances.end(), _shadowInstances.begin(), _shadowInstances.end());
    }
}

// Systems are not tested against the frustum. One distance, from the system's own position, orders
// all its particles as a unit among the transparent draws.
void RenderQueue::AddParticles(const Camera& aCamera, const World& aWorld)
{
    const Vector3 eye = aCamera.ViewPosition();
    for (const ParticleSystem* system : ParticleSystem::Enabled())
    {
        if (system->ParticleCount() == 0 || !InWorld(*system, aWorld) ||
            !OnLayer(*system, aCamera.cullingMask))
            continue;
        DrawItem item;
        item.kind = DrawKind::Particles;
        item.particles = system;
        item.material = system->material;
        item.distance = DistanceSquared(system->GetTransform().Position(), eye);
        _transparent.push_back(item);
    }
}
} // namespace Platform
