/*
 * Assembles a complete demo level in code: sun, camera, masked ground, low-poly props, grass and
 * three particle effects. A temporary builder creates objects under a given root and stores
 * meshes, materials and the mask in the DemoScene it returns, while the scene's renderers get
 * plain pointers to them. The steps run in a fixed order, because meshes and materials must exist
 * before props are placed, and the hero before the spray is attached to it. One wetness function
 * drives both the painted ground mask and the choice of where grass grows, so the two agree. Fixed
 * seeds make the layout repeatable.
 */
#include "platform/render/DemoScene.h"

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform
{
namespace
{
// Over the ground's 64 units this gives texels 0.25 units wide, fine enough for the 0.6 unit soft
// rim in Wetness to span more than two of them.
constexpr int kMaskSize = 256;

// The demo's own random sequence, so building it leaves the game's Random untouched.
class Sequence
{
public:
    // The multiply and add wrap modulo 2^32, which is well defined for unsigned values. Dropping
    // the low 8 bits leaves 24, which a float holds exactly, so results run from 0 up to but not
    // including 1.
    float Next()
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    // Uses up one number per call, so adding or removing a call changes the values drawn after it.
    float Range(float aMin, float aMax) { return aMin + (aMax - aMin) * Next(); }

private:
    // The fixed start makes each build draw the same numbers, and so grow the same grass.
    std::uint32_t _state = 20240601u;
};

struct WetSpot
{
    // Centre and mean radius in ground units; Wetness bends the actual rim by up to 18 percent
    // either way.
    float x, z, radius;
};

// Wet ground: a broad patch around the character and the living trees, and the spot the spray
// lands on. Everything else stays dry.
const WetSpot kWetSpots[] = {{-3.0f, -2.0f, 5.0f}, {-1.0f, 2.0f, 3.2f}, {-6.0f, 4.5f, 4.0f},
                             {-3.5f, 8.0f, 2.5f},  {1.7f, 5.0f, 1.3f},  {3.0f, -3.5f, 2.0f}};

// Returns 0 for dry to 1 for fully wet. Overlapping spots combine by maximum, not by sum, so their
// overlap shows no brighter seam.
float Wetness(float aX, float aZ)
{
    float wet = 0;
    for (const WetSpot& spot : kWetSpots)
    {
        // A wobbly rim, so the patch looks painted by a moving stream rather than a compass.
        const float angle = std::atan2(aZ - spot.z, aX - spot.x);
        // The angle is multiplied by whole numbers (5 and 11) so that the rim closes without a
        // step where atan2 jumps from pi to -pi. The radius stays between 0.82 and 1.18 times the
        // spot's own.
        const float radius = spot.radius * (1.0f + 0.12f * std::sin(angle * 5.0f + spot.x) +
                                            0.06f * std::sin(angle * 11.0f + spot.z));
        const float d = std::hypot(aX - spot.x, aZ - spot.z);
        // Wetness rises from 0 at the rim to 1 at 0.6 units inside it. For example, 0.3 units
        // inside gives 0.5, which PaintMask stores as 128.
        wet = std::max(wet, Math::Clamp01((radius - d) / 0.6f));
    }
    return wet;
}

void PaintMask(Texture& aMask)
{
    for (int py = 0; py < aMask.Height(); ++py)
        for (int px = 0; px < aMask.Width(); ++px)
        {
            // Texel centre to world, by the ground's convention: u along -x, v along -z.
            const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(aMask.Width());
            const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(aMask.Height());
            // Both axes are flipped: with 256 texels, px 0 lies at x = 31.875 and px 255 at x =
            // -31.875. Dropping the flip would mirror the mask against the grass, which is placed
            // by calling Wetness directly.
            const float x = DemoScene::uvToWorld - 2.0f * DemoScene::uvToWorld * u;
            const float z = DemoScene::uvToWorld - 2.0f * DemoScene::uvToWorld * v;
            // Wetness stays within 0 to 1, so the rounded value fits a byte.
            const auto value = static_cast<std::uint8_t>(std::lround(Wetness(x, z) * 255.0f));
            aMask.SetPixel(px, py, value, value, value, 255);
        }
}

Color Rgb(int aR, int aG, int aB)
{
    return {static_cast<float>(aR) / 255.0f, static_cast<float>(aG) / 255.0f, static_cast<float>(aB) / 255.0f,
            1};
}
} // namespace

DemoScene::~DemoScene() = default;

// The crate mesh is a unit box about its origin, so 0.5 is half a side. Going through the
// transform applies the crate's scale of 1.2, which puts the point 0.6 units from its centre under
// an unscaled root.
Vector3 DemoScene::LitFacePoint() const
{
    return _crate->GetTransform().TransformPoint({0, 0, -0.5f});
}

Vector3 DemoScene::ShadedFacePoint() const
{
    return _crate->GetTransform().TransformPoint({0.5f, 0, 0});
}

// Build, step by step: each part of the scene is one method, and the builder keeps what the
// steps share (the world, the root, the demo's own random sequence, the meshes made so far).
class DemoScene::Builder
{
public:
    // Uses new because DemoScene's constructor is private: the nested Builder may call it, but
    // std::make_unique may not.
    Builder(World& aWorld, SceneObject* aRoot) : _world(aWorld), _root(aRoot), _demo(new DemoScene()) {}

    // Good for one call, since the finished scene is moved out and _demo is null afterwards.
    // MakePlantMeshes and MakePropMeshes must come before PlaceProps and GrowGrass, which use
    // their meshes and materials, and PlaceProps must come before AddWaterAndSparkles, which hangs
    // the spray on _hero.
    std::unique_ptr<DemoScene> Build()
    {
        AddSunAndCamera();
        AddGround();
        MakePlantMeshes();
        MakePropMeshes();
        PlaceProps();
        GrowGrass();
        AddWaterAndSparkles();
        return std::move(_demo);
    }

private:
    // The returned pointer stays valid while later meshes are added: growing the vector moves the
    // shared pointers, not the meshes they own.
    const Mesh* KeepMesh(MeshBuilder& aBuilder)
    {
        _demo->_meshes.push_back(aBuilder.Build());
        return _demo->_meshes.back().get();
    }

    Material* KeepMaterial(MaterialShader aShader)
    {
        _demo->_materials.push_back(std::make_shared<Material>());
        _demo->_materials.back()->shader = aShader;
        return _demo->_materials.back().get();
    }

    // Position, yaw and scale are local to the parent. A null aParent means _root, not an object
    // without a parent.
    SceneObject* Place(const char* aName, const Mesh* aMesh, const Material* aMaterial,
                       const Vector3& aPosition, float aYaw = 0, const Vector3& aScale = Vector3(1),
                       bool aShadow = true, SceneObject* aParent = nullptr)
    {
        SceneObject* object = _world.CreateObject(aName, aParent != nullptr ? aParent : _root);
        object->GetTransform().SetLocalPosition(aPosition);
        object->GetTransform().SetLocalEulerAngles({0, aYaw, 0});
        object->GetTransform().SetLocalScale(aScale);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = aMesh;
        renderer->material = aMaterial;
        renderer->blobShadow = aShadow;
        return object;
    }

    void AddSunAndCamera()
    {
        // Sun from behind the camera's left, high and warm (the light's defaults are the demo's look).
        SceneObject* sun = _world.CreateObject("Sun", _root);
        // Pitched 50 degrees down and turned 35 to the right, the light travels along about (0.37,
        // -0.77, 0.53).
        sun->GetTransform().SetLocalEulerAngles({50, 35, 0});
        sun->AddComponent<DirectionalLight>();

        SceneObject* cameraObject = _world.CreateObject("Main Camera", _root);
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetLocalPosition({-0.5f, 11.5f, -8.0f});
        // Must follow SetLocalPosition, as the aim depends on where the camera stands. It looks
        // down at about 46 degrees.
        cameraObject->GetTransform().LookAt({-0.5f, 0, 3.0f});
        _demo->_camera = cameraObject->AddComponent<Camera>();
        _demo->_camera->fieldOfView = 50;
        _demo->_camera->backgroundColor = Rgb(168, 212, 240);
        // The point the camera looks at is about 15.9 units away, so the middle of the scene stays
        // clear and the fog takes only the far ground.
        _demo->_camera->fogStart = 22;
        _demo->_camera->fogEnd = 48;
    }

    void AddGround()
    {
        // Ground: the mask goes into the renderer's overrides, as the ground painter binds it.
        _demo->_mask = std::make_shared<Texture>(kMaskSize, kMaskSize);
        PaintMask(*_demo->_mask);
        MeshBuilder groundBuilder;
        groundBuilder.AddPlane(2 * uvToWorld, 2 * uvToWorld, 16, 16);
        Material* groundMaterial = KeepMaterial(MaterialShader::Ground);
        // Casts no blob shadow, because the ground is the surface that those shadows lie on.
        SceneObject* ground =
            Place("Ground", KeepMesh(groundBuilder), groundMaterial, Vector3(0), 0, Vector3(1), false);
        MaterialPropertyBlock groundOverrides;
        groundOverrides.SetTexture(ShaderProperty::MaskTex(), _demo->_mask.get());
        ground->GetComponent<MeshRenderer>()->SetPropertyBlock(groundOverrides);
    }

    void MakePlantMeshes()
    {
        // One material serves the trees, bushes, rocks, crate and hero, since their colours are
        // set on the meshes through MeshBuilder.
        _lit = KeepMaterial(MaterialShader::Lit);

        MeshBuilder tree;
        // Shapes are centred on their pose, so a trunk 1.2 high at y = 0.6 stands on the ground.
        // The crown's cones span 0.9 to 2.2, 1.65 to 2.75 and 2.35 to 3.15, overlapping so that no
        // gap shows between them.
        tree.SetFlat(true).SetColor(Rgb(139, 94, 60)).SetPose({0, 0.6f, 0}).AddCylinder(0.16f, 1.2f, 6);
        tree.SetColor(Rgb(86, 170, 72)).SetPose({0, 1.55f, 0}).AddCone(0.95f, 1.3f, 7);
        tree.SetColor(Rgb(108, 192, 84)).SetPose({0, 2.2f, 0}, {0, 25, 0}).AddCone(0.72f, 1.1f, 7);
        tree.SetColor(Rgb(132, 210, 96)).SetPose({0, 2.75f, 0}, {0, 50, 0}).AddCone(0.45f, 0.8f, 7);
        _treeMesh = KeepMesh(tree);

        MeshBuilder bush;
        bush.SetFlat(true)
            .SetColor(Rgb(120, 196, 90))
            .SetPose({0, 0.45f, 0}, {0, 0, 0}, {1.0f, 0.8f, 1.0f})
            .AddSphere(0.6f, 8, 5);
        bush.SetColor(Rgb(250, 120, 150)).SetPose({0.25f, 0.85f, -0.3f}).AddSphere(0.13f, 6, 4);
        bush.SetColor(Rgb(255, 214, 90)).SetPose({-0.35f, 0.75f, -0.2f}).AddSphere(0.11f, 6, 4);
        _bushMesh = KeepMesh(bush);

        MeshBuilder deadTree;
        deadTree.SetFlat(true).SetColor(Rgb(146, 136, 126)).SetPose({0, 0.85f, 0}).AddCone(0.24f, 1.7f, 6);
        // The branches set no colour of their own and go on using the trunk's grey until the next
        // SetColor.
        deadTree.SetPose({0.38f, 1.3f, 0}, {0, 0, -55}).AddCone(0.09f, 0.95f, 5);
        deadTree.SetPose({-0.34f, 1.05f, 0.1f}, {15, 0, 50}).AddCone(0.08f, 0.8f, 5);
        deadTree.SetPose({0.05f, 1.55f, -0.3f}, {-50, 0, 0}).AddCone(0.07f, 0.7f, 5);
        deadTree.SetColor(Rgb(170, 160, 146))
            .SetPose({0.62f, 1.62f, 0}, {0, 0, -20})
            .AddCone(0.05f, 0.45f, 4);
        deadTree.SetPose({-0.6f, 1.35f, 0.15f}, {0, 0, 25}).AddCone(0.05f, 0.4f, 4);
        _deadTreeMesh = KeepMesh(deadTree);

        // A dead bush: grey twigs around a dry tuft.
        MeshBuilder deadBush;
        deadBush.SetFlat(true)
            .SetColor(Rgb(160, 150, 136))
            .SetPose({0, 0.18f, 0}, {0, 0, 0}, {1.0f, 0.55f, 1.0f})
            .AddSphere(0.34f, 7, 4);
        for (int i = 0; i < 6; ++i)
        {
            // The same turn gives both the twig's place on the circle and its yaw, so its 28
            // degree tilt follows its bearing. At i = 1 the turn is 60 degrees and the offset
            // about (0.17, 0.1).
            const float turn = static_cast<float>(i) * 60.0f;
            deadBush.SetColor(Rgb(138, 126, 112))
                .SetPose({0.2f * std::sin(turn * Math::Deg2Rad), 0.5f, 0.2f * std::cos(turn * Math::Deg2Rad)},
                         {28, turn, 0})
                .AddCone(0.035f, 0.8f, 4);
        }
        _deadBushMesh = KeepMesh(deadBush);
    }

    void MakePropMeshes()
    {
        MeshBuilder rock;
        // Squashed to a half height of 0.35 about y = 0.25, the rock reaches 0.1 below the ground,
        // so its rounded underside does not seem to float.
        rock.SetFlat(true)
            .SetColor(Rgb(176, 164, 150))
            .SetPose({0, 0.25f, 0}, {0, 0, 0}, {1.3f, 0.7f, 1.0f})
            .AddSphere(0.5f, 7, 4);
        _rockMesh = KeepMesh(rock);

        MeshBuilder crate;
        // Side 1, centred on the origin: LitFacePoint and ShadedFacePoint rely on both.
        crate.SetColor(Rgb(226, 176, 112)).AddBox(Vector3(1));
        _crateMesh = KeepMesh(crate);

        MeshBuilder coin;
        coin.SetColor(Rgb(255, 200, 40)).SetPose(Vector3(0), {90, 0, 0}).AddCylinder(0.32f, 0.08f, 16);
        // The coin's face lies at z = -0.04 and this smaller disc reaches -0.055, so it stands
        // 0.015 proud and does not flicker against the face. It is on the side towards the camera.
        coin.SetColor(Rgb(255, 228, 120)).SetPose({0, 0, -0.045f}, {90, 0, 0}).AddCylinder(0.2f, 0.02f, 16);
        _coinMesh = KeepMesh(coin);
        // A material of its own, because setting the emission on _lit would make the other props
        // glow too.
        _coinMaterial = KeepMaterial(MaterialShader::Lit);
        _coinMaterial->SetColor("_Emission", Rgb(60, 40, 0));

        // The character: round body, head, a water tank on the back and a gun in front.
        MeshBuilder hero;
        hero.SetColor(Rgb(255, 150, 60)).SetPose({0, 0.75f, 0}).AddCapsule(0.38f, 1.1f, 12, 4);
        hero.SetColor(Rgb(255, 214, 170)).SetPose({0, 1.55f, 0}).AddSphere(0.3f, 12, 8);
        hero.SetColor(Rgb(60, 60, 70)).SetPose({-0.1f, 1.6f, 0.27f}).AddSphere(0.045f, 6, 4);
        hero.SetPose({0.1f, 1.6f, 0.27f}).AddSphere(0.045f, 6, 4);
        hero.SetColor(Rgb(70, 150, 235)).SetPose({0, 0.95f, -0.42f}).AddCapsule(0.22f, 0.75f, 10, 3);
        // Turned to lie along z, the barrel ends at z = 0.725 and the nozzle below at 0.81.
        // AddSpray starts its particles just past that, at 0.85, so the two must move together.
        hero.SetColor(Rgb(240, 240, 245))
            .SetPose({0.28f, 0.85f, 0.45f}, {90, 0, 0})
            .AddCylinder(0.08f, 0.55f, 8);
        hero.SetColor(Rgb(70, 150, 235))
            .SetPose({0.28f, 0.85f, 0.75f}, {90, 0, 0})
            .AddCylinder(0.1f, 0.12f, 8);
        _heroMesh = KeepMesh(hero);

        // Grass: thin three-sided spikes, rooted at y = 0.
        MeshBuilder blade;
        blade.SetFlat(true).SetPose({0, 0.28f, 0}).AddCone(0.05f, 0.56f, 3);
        _bladeMesh = KeepMesh(blade);
        _grassMaterial = KeepMaterial(MaterialShader::Grass);
        _grassMaterial->doubleSided = true;
        _grassMaterial->SetColor("_Color", Rgb(120, 205, 80));
        _grassMaterial->SetFloat("_Wind", 0.08f);
    }

    // Living trees and bushes stand inside kWetSpots and dead ones outside, matched by hand.
    // Moving a spot means checking these positions as well.
    void PlaceProps()
    {
        Place("Tree", _treeMesh, _lit, {-4.6f, 0, -0.6f}, 10, Vector3(1.1f));
        Place("Tree", _treeMesh, _lit, {-2.8f, 0, 6.2f}, 40, Vector3(0.95f));
        Place("Tree", _treeMesh, _lit, {-6.4f, 0, 3.8f}, 75, Vector3(1.25f));
        Place("Bush", _bushMesh, _lit, {-1.8f, 0, 3.6f}, 20);
        Place("Bush", _bushMesh, _lit, {1.8f, 0, -2.8f}, 70, Vector3(0.9f));
        Place("DeadTree", _deadTreeMesh, _lit, {4.6f, 0, 3.6f}, 30, Vector3(1.1f));
        Place("DeadTree", _deadTreeMesh, _lit, {1.0f, 0, 9.4f}, 120, Vector3(1.3f));
        Place("DeadTree", _deadTreeMesh, _lit, {-2.4f, 0, 13.0f}, 200, Vector3(1.5f));
        Place("DeadBush", _deadBushMesh, _lit, {3.3f, 0, 8.6f}, 10);
        Place("DeadBush", _deadBushMesh, _lit, {0.1f, 0, 6.3f}, 70, Vector3(0.9f));
        Place("DeadBush", _deadBushMesh, _lit, {-0.8f, 0, 15.5f}, 130, Vector3(1.2f));
        Place("DeadBush", _deadBushMesh, _lit, {3.6f, 0, 13.5f}, 200, Vector3(1.1f));
        Place("Rock", _rockMesh, _lit, {3.4f, 0, 0.2f}, 30);
        Place("Rock", _rockMesh, _lit, {5.4f, 0, 6.0f}, 100, Vector3(0.8f));
        Place("Rock", _rockMesh, _lit, {-0.6f, 0, 9.2f}, 160, Vector3(1.2f));
        // At scale 1.2 the crate's half height is 0.6, so y = 0.6 rests it on the ground.
        _demo->_crate = Place("Crate", _crateMesh, _lit, {-3.1f, 0.6f, 2.4f}, 45, Vector3(1.2f));
        _hero = Place("Hero", _heroMesh, _lit, {0.2f, 0, 1.6f}, 18);
        // The coins stand at x = -1.2, -0.1, 1.0 and 2.1, alternate between heights 0.9 and 1.02,
        // and turn from -15 to 15 degrees.
        for (int i = 0; i < 4; ++i)
            Place("Coin", _coinMesh, _coinMaterial,
                  {-1.2f + 1.1f * static_cast<float>(i), 0.9f + 0.12f * static_cast<float>(i % 2), -3.6f},
                  -15.0f + 10.0f * static_cast<float>(i), Vector3(1), true);
    }

    // Grass clumps over the wet patch; each blade is its own renderer, as in the game, and all
    // of them together are one instanced draw.
    void GrowGrass()
    {
        int clumps = 0;
        // Random points are tried until 90 are accepted. The cap of 2000 tries ends the loop even
        // if the spots are made too small to hold that many, leaving fewer clumps.
        for (int attempt = 0; attempt < 2000 && clumps < 90; ++attempt)
        {
            const float x = _random.Range(-9.0f, 4.0f);
            const float z = _random.Range(-6.0f, 10.0f);
            // Accepts only ground that is almost fully wet, so no clump is centred on the fading
            // rim. The other two tests keep clumps 1 unit from the hero and 1.2 from the crate;
            // their numbers repeat the positions in PlaceProps and must change with them.
            if (Wetness(x, z) < 0.99f || std::hypot(x - 0.2f, z - 1.6f) < 1.0f ||
                std::hypot(x + 3.1f, z - 2.4f) < 1.2f)
                continue;
            ++clumps;
            SceneObject* clump = _world.CreateObject("GrassField", _root);
            clump->GetTransform().SetLocalPosition({x, 0, z});
            for (int b = 0; b < 5; ++b)
            {
                // Angle and distance are both drawn evenly, which crowds the blades towards the
                // middle of the clump.
                const float angle = _random.Range(0, 2 * Math::Pi);
                const float r = _random.Range(0.0f, 0.28f);
                SceneObject* bladeObject =
                    Place("Grass", _bladeMesh, _grassMaterial, {r * std::cos(angle), 0, r * std::sin(angle)},
                          _random.Range(0, 360), Vector3(1, _random.Range(0.7f, 1.3f), 1), false, clump);
                // Place can set only a yaw, so the lean of up to 18 degrees is given here,
                // replacing the angles it set.
                bladeObject->GetTransform().SetLocalEulerAngles({_random.Range(-18.0f, 18.0f),
                                                                 _random.Range(0.0f, 360.0f),
                                                                 _random.Range(-18.0f, 18.0f)});
                MaterialPropertyBlock tint;
                // One factor scales all three channels, so blades differ in brightness but not in
                // hue. The largest value, 0.80 * 1.15 = 0.92, stays below 1. The tint goes into
                // the renderer's overrides, so the blades can share one material.
                const float shade = _random.Range(0.85f, 1.15f);
                tint.SetColor(ShaderProperty::Color(), Color(0.45f * shade, 0.80f * shade, 0.30f * shade, 1));
                bladeObject->GetComponent<MeshRenderer>()->SetPropertyBlock(tint);
            }
        }
    }

    // The water stream: from the gun's muzzle, arcing down onto the wet spot ahead.
    ParticleSystem* AddSpray(const Material* aWater)
    {
        // A child of the hero, so the spray follows its position and heading; the offsets below
        // are in the hero's space.
        SceneObject* muzzle = _world.CreateObject("Spray", _hero);
        muzzle->GetTransform().SetLocalPosition({0.28f, 0.85f, 0.85f});
        muzzle->GetTransform().SetLocalEulerAngles({-28, 0, 0});
        ParticleSystem& spray = *muzzle->AddComponent<ParticleSystem>();
        spray.material = aWater;
        spray.randomSeed = 7;
        spray.startLifetime = {0.55f, 0.7f};
        spray.startSpeed = {6.0f, 6.8f};
        spray.startSize = {0.2f, 0.34f};
        spray.startColor = Rgb(130, 200, 255);
        spray.gravityModifier = 1.0f;
        spray.rateOverTime = 180;
        spray.shape = ParticleShape::Cone;
        spray.shapeAngle = 4;
        spray.shapeRadius = 0.04f;
        // Alpha reaches 0 at the end of life, so droplets fade out instead of vanishing at once.
        spray.colorOverLifetime = {
            {0, Color(1, 1, 1, 0.95f)}, {0.7f, Color(0.9f, 0.97f, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
        return &spray;
    }

    ParticleSystem* AddSplash(const Material* aWater)
    {
        // Hangs from the root, not the hero, so it stays on its wet spot if the hero moves. The
        // pitch of -90 turns +z straight up.
        SceneObject* splashObject = _world.CreateObject("Splash", _root);
        splashObject->GetTransform().SetLocalPosition({1.6f, 0.05f, 4.9f});
        splashObject->GetTransform().SetLocalEulerAngles({-90, 0, 0});
        auto* splash = splashObject->AddComponent<ParticleSystem>();
        splash->material = aWater;
        splash->randomSeed = 11;
        splash->startLifetime = {0.35f, 0.55f};
        splash->startSpeed = {1.5f, 2.6f};
        splash->startSize = {0.1f, 0.2f};
        splash->startColor = Rgb(200, 235, 255);
        splash->gravityModifier = 0.8f;
        splash->rateOverTime = 60;
        splash->shape = ParticleShape::Cone;
        splash->shapeAngle = 40;
        splash->shapeRadius = 0.3f;
        splash->colorOverLifetime = {{0, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}};
        return splash;
    }

    ParticleSystem* AddSparkles()
    {
        Material* glow = KeepMaterial(MaterialShader::Particle);
        glow->blendMode = BlendMode::Additive;
        SceneObject* sparkleObject = _world.CreateObject("Sparkles", _root);
        // The centre of the coin row: x = 0.45 is midway between -1.2 and 2.1. The radius of 2 set
        // below reaches past the outer coins, 1.65 away.
        sparkleObject->GetTransform().SetLocalPosition({0.45f, 1.0f, -3.6f});
        auto* sparkles = sparkleObject->AddComponent<ParticleSystem>();
        sparkles->material = glow;
        sparkles->randomSeed = 5;
        sparkles->startLifetime = {0.6f, 1.0f};
        sparkles->startSpeed = {0.2f, 0.6f};
        sparkles->startSize = {0.12f, 0.24f};
        sparkles->startColor = Rgb(255, 220, 110);
        sparkles->rateOverTime = 24;
        sparkles->shape = ParticleShape::Sphere;
        sparkles->shapeRadius = 2.0f;
        sparkles->colorOverLifetime = {
            {0, Color(1, 1, 1, 0)}, {0.3f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
        return sparkles;
    }

    void AddWaterAndSparkles()
    {
        Material* water = KeepMaterial(MaterialShader::Particle);
        water->blendMode = BlendMode::Alpha;
        ParticleSystem* spray = AddSpray(water);
        ParticleSystem* splash = AddSplash(water);
        ParticleSystem* sparkles = AddSparkles();
        // Let the effects run for a moment so the first frame already shows them in full flow.
        for (int step = 0; step < 90; ++step)
            for (ParticleSystem* system : {spray, splash, sparkles})
                system->Simulate(1.0f / 60.0f);
    }

    World& _world;
    // May be null, as DemoScene::Build defaults it; objects are then created without a parent.
    SceneObject* _root;
    std::unique_ptr<DemoScene> _demo;
    Sequence _random;
    // Null until PlaceProps has run. The material and mesh pointers below are likewise null until
    // their Make step, and are borrowed from _demo, which owns what they point to.
    SceneObject* _hero = nullptr;
    Material* _lit = nullptr;
    Material* _coinMaterial = nullptr;
    Material* _grassMaterial = nullptr;
    const Mesh* _treeMesh = nullptr;
    const Mesh* _bushMesh = nullptr;
    const Mesh* _deadTreeMesh = nullptr;
    const Mesh* _deadBushMesh = nullptr;
    const Mesh* _rockMesh = nullptr;
    const Mesh* _crateMesh = nullptr;
    const Mesh* _coinMesh = nullptr;
    const Mesh* _heroMesh = nullptr;
    const Mesh* _bladeMesh = nullptr;
};

// The builder is a temporary: its working pointers go with it, and only the DemoScene is handed to
// the caller.
std::unique_ptr<DemoScene> DemoScene::Build(World& aWorld, SceneObject* aRoot)
{
    return Builder(aWorld, aRoot).Build();
}
} // namespace Platform
