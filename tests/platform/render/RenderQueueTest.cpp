/*
 * Checks how RenderQueue turns the renderers of a world into a sorted list of draws for one
 * camera. Build drops what is disabled, masked out or out of view, groups renderers that can share
 * a draw, and fills the opaque, transparent and blob shadow results. A draw item points into the
 * shared instance list with firstInstance and instanceCount, so the tests read the two together.
 * The world, camera, queue, meshes and materials come from RenderSceneFixture, and results are
 * read after Build because they describe the last frame built.
 */
#include "platform/render/RenderQueue.h"
#include "RenderSceneFixture.h"
#include "common/LogCapture.h"
#include "platform/log/EngineLog.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RenderQueueTest : public RenderSceneFixture
{
};
} // namespace

TEST_F(RenderQueueTest, ThousandsOfBladesOfOneMeshAndMaterialAreOneDraw)
{
    for (int i = 0; i < 2000; ++i)
    {
        // The blades form 50 rows of 40, with x from -4 to 3.8 and z from 30 to 39.8. All of them
        // have to be inside the view, or culling would lower the instance count.
        MeshRenderer* blade =
            Place({static_cast<float>(i % 40) * 0.2f - 4, 0, 30 + static_cast<float>(i / 40) * 0.2f},
                  box.get(), &lit);
        MaterialPropertyBlock block;
        // Offset and colour differ from blade to blade but travel with each instance, so they do
        // not split the batch.
        block.SetVector(ShaderProperty::VertexOffset(), {0, static_cast<float>(i) * 0.001f, 0, 0});
        block.SetColor(ShaderProperty::Color(), {0, static_cast<float>(i % 2), 0, 1});
        blade->SetPropertyBlock(block);
    }
    queue.Build(*camera, world);
    ASSERT_EQ(queue.Opaque().size(), 1u);
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 2000u);
    EXPECT_EQ(queue.Opaque()[0].renderer, nullptr) << "an instanced batch applies no renderer's overrides";
    EXPECT_EQ(queue.DrawCount(), 1u);
}

TEST_F(RenderQueueTest, InstancesCarryOverridesOrTheMaterialDefaults)
{
    // These defaults belong to the material. The plain box has no block and must receive them in
    // its instance, while the tinted one replaces both in the same draw.
    lit.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1}).SetVector("_VertexOffset", {0, 0, 0, 0});
    MeshRenderer* plain = Place({0, 0, 5}, box.get(), &lit);
    MeshRenderer* tinted = Place({0, 0, 6}, box.get(), &lit);
    MaterialPropertyBlock block;
    block.SetColor(ShaderProperty::Color(), {1, 0, 0, 1});
    block.SetVector(ShaderProperty::VertexOffset(), {0, 0.5f, 0, 0});
    tinted->SetPropertyBlock(block);
    queue.Build(*camera, world);
    ASSERT_EQ(queue.Opaque().size(), 1u);
    const DrawItem& item = queue.Opaque()[0];
    ASSERT_EQ(item.instanceCount, 2u);
    // Front to back inside the batch too: the plain box is nearer.
    const RenderInstance& first = queue.Instances()[item.firstInstance];
    const RenderInstance& second = queue.Instances()[item.firstInstance + 1];
    // The instance at firstInstance has the plain box's matrix, which shows the order within the
    // batch. Its colour is the material's.
    EXPECT_EQ(first.model, plain->GetTransform().LocalToWorld());
    EXPECT_EQ(first.color, Vector4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(second.color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(second.vertexOffset, Vector4(0, 0.5f, 0, 0));
}

TEST_F(RenderQueueTest, OtherOverridesMeshesOrMaterialsGetTheirOwnDraws)
{
    Texture texture(2, 2);
    Place({0, 0, 5}, box.get(), &lit);
    Place({1, 0, 5}, box.get(), &lit);
    MeshRenderer* textured = Place({2, 0, 5}, box.get(), &lit);
    MaterialPropertyBlock block;
    // A texture cannot be carried per instance, so this override takes the box out of the batch
    // that the first two form.
    block.SetTexture(ShaderProperty::MainTex(), &texture);
    textured->SetPropertyBlock(block);
    Place({-1, 0, 5}, ball.get(), &lit);
    Place({-2, 0, 5}, box.get(), &other);
    Place({0, 1, 5}, box.get(), nullptr);
    queue.Build(*camera, world);
    // The five draws are the pair of plain boxes, the textured box, the ball, the box with the
    // other material and the box without one.
    ASSERT_EQ(queue.Opaque().size(), 5u);
    std::size_t texturedDraws = 0;
    // An instanced batch has no renderer set, so a match on this pointer finds just the draw that
    // applies the textured box's overrides.
    for (const DrawItem& item : queue.Opaque())
        if (item.renderer == textured)
        {
            ++texturedDraws;
            EXPECT_EQ(item.instanceCount, 1u);
        }
    EXPECT_EQ(texturedDraws, 1u);
    EXPECT_TRUE(std::any_of(queue.Opaque().begin(), queue.Opaque().end(),
                            [](const DrawItem& aItem)
                            { return aItem.material == &RenderQueue::DefaultMaterial(); }))
        << "a renderer without a material draws with the default one";
}

TEST_F(RenderQueueTest, OpaqueGoesFrontToBackAndTransparentBackToFront)
{
    // Objects are placed out of order and with mixed meshes and materials, so neither creation
    // order nor grouping by material could give the expected result by chance.
    Place({0, 0, 20}, box.get(), &lit);
    Place({0, 0, 5}, ball.get(), &lit);
    Place({0, 0, 10}, box.get(), &other);
    Place({0, 0, 8}, box.get(), &glass);
    Place({0, 0, 30}, ball.get(), &glass);
    SceneObject* effect = world.CreateObject("Effect");
    effect->GetTransform().SetPosition({0, 0, 15});
    auto* particles = effect->AddComponent<ParticleSystem>();
    // Emit fills the system at once, without Play or a simulation step, so it has something to
    // draw.
    particles->Emit(5);
    queue.Build(*camera, world);

    ASSERT_EQ(queue.Opaque().size(), 3u);
    for (std::size_t i = 1; i < queue.Opaque().size(); ++i)
        EXPECT_LT(queue.Opaque()[i - 1].distance, queue.Opaque()[i].distance);
    // Back to front the order is the ball at 30, the particles at 15 and the box at 8. Particles
    // are sorted among the transparent meshes, not drawn in a pass after them.
    ASSERT_EQ(queue.Transparent().size(), 3u);
    EXPECT_EQ(queue.Transparent()[0].mesh, ball.get());
    EXPECT_EQ(queue.Transparent()[1].kind, DrawKind::Particles);
    EXPECT_EQ(queue.Transparent()[1].particles, particles);
    EXPECT_EQ(queue.Transparent()[2].mesh, box.get());
}

TEST_F(RenderQueueTest, WhatTheCameraCannotSeeIsCulled)
{
    Place({0, 0, 5}, box.get(), &lit);
    Place({0, 0, -5}, box.get(), &lit);                        // behind
    Place({100, 0, 5}, box.get(), &lit);                       // far to the side
    Place({0, 0, camera->farClipPlane + 10}, box.get(), &lit); // past the far plane
    Place({0.5f, 0, 0.5f}, box.get(), &lit);                   // straddles the near plane: kept
    queue.Build(*camera, world);
    // Five boxes are placed: two are kept and share a draw, and three are counted as culled.
    ASSERT_EQ(queue.Opaque().size(), 1u);
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 2u);
    EXPECT_EQ(queue.CulledCount(), 3u);
}

TEST_F(RenderQueueTest, OnlyEnabledRenderersOnActiveObjectsOfTheWorldAndLayersAreDrawn)
{
    Place({0, 0, 5}, box.get(), &lit);
    // Each renderer from here on is left out for one reason of its own: disabled, on an inactive
    // object, on a masked layer, without a mesh, or in another world. The first box is the only
    // one to remain.
    Place({0, 0, 6}, box.get(), &lit)->SetEnabled(false);
    Place({0, 0, 7}, box.get(), &lit)->Object().SetActive(false);
    MeshRenderer* layered = Place({0, 0, 8}, box.get(), &lit);
    layered->Object().SetLayer(5);
    Place({0, 0, 9}, nullptr, &lit);
    World elsewhere;
    elsewhere.CreateObject("Stranger")->AddComponent<MeshRenderer>()->mesh = box.get();

    // Clears bit 5 and leaves the other layers visible. The mask of -1 further down has every bit
    // set, so the box on layer 5 returns and the count goes from 1 to 2.
    camera->cullingMask = ~(1 << 5);
    queue.Build(*camera, world);
    ASSERT_EQ(queue.Opaque().size(), 1u);
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 1u);

    camera->cullingMask = -1;
    queue.Build(*camera, world);
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 2u);
}

TEST_F(RenderQueueTest, BrokenMeshesAreSkippedWithOneError)
{
    // The capture must exist before the first Build, which is where the error is logged.
    LogCapture errors(LogCapture::Keep::Errors);
    Mesh broken;
    broken.name = "Models/broken";
    broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken.indices = {0, 1, 7};
    // The lists were filled directly, so the mesh has to be told that its content changed. Index 7
    // is out of range for three positions.
    broken.MarkChanged();
    Place({0, 0, 5}, &broken, &lit);
    Place({1, 0, 5}, box.get(), &lit);
    queue.Build(*camera, world);
    // The second frame meets the same broken mesh again and must stay silent; otherwise the log
    // would grow with each frame. The good box is still drawn.
    queue.Build(*camera, world);
    EXPECT_EQ(queue.Opaque().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Models/broken"), std::string::npos) << errors[0];
}

TEST_F(RenderQueueTest, BlobShadowsLieOnTheGroundUnderTheirCastersInOneDraw)
{
    SceneObject* sun = world.CreateObject("Sun");
    // With the light pointing straight down a shadow keeps the x and z of its caster, and only its
    // height changes, to that of the shadow plane.
    sun->GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    auto* light = sun->AddComponent<DirectionalLight>();
    light->shadowPlaneHeight = 0.25f;
    light->shadowStrength = 0.5f;
    camera->GetTransform().SetPosition({0, 10, -10});
    camera->GetTransform().LookAt({0, 0, 0});
    MeshRenderer* low = Place({2, 0.5f, 1}, box.get(), &lit);
    low->blobShadow = true;
    MeshRenderer* high = Place({-2, 3, 1}, box.get(), &lit);
    high->blobShadow = true;
    high->blobShadowRadius = 0.8f;
    // It casts no shadow but joins the batch of boxes, so the total stays at two draws.
    Place({0, 0.5f, 0}, box.get(), &lit); // casts none
    queue.Build(*camera, world);

    const DrawItem* shadows = queue.BlobShadows();
    ASSERT_NE(shadows, nullptr);
    ASSERT_EQ(shadows->instanceCount, 2u);
    EXPECT_EQ(queue.DrawCount(), 2u) << "one batch of boxes and one of shadows";
    float alpha[2];
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        const RenderInstance& shadow = queue.Instances()[shadows->firstInstance + i];
        // The fourth column of the model matrix holds the translation, which is the centre of the
        // shadow.
        const Vector3 centre(shadow.model[3]);
        // Index 0 is the low box, although the high one is nearer to the camera: shadow instances
        // are not put in front-to-back order as opaque ones are.
        const float x = i == 0 ? 2.0f : -2.0f;
        EXPECT_NEAR(centre.x, x, 1e-4f);
        EXPECT_NEAR(centre.z, 1, 1e-4f);
        EXPECT_NEAR(centre.y, 0.25f, 1e-5f);
        alpha[i] = shadow.color.a;
    }
    EXPECT_NEAR(alpha[0], 0.5f, 1e-4f) << "a box standing on the ground casts at full strength";
    EXPECT_LT(alpha[1], alpha[0]) << "the shadow of a floating box is fainter";
    EXPECT_GT(alpha[1], 0);
}

TEST_F(RenderQueueTest, FrameLightComesFromTheFirstLightOrDefaults)
{
    // There is no light in the world yet, so this build has to fall back to the defaults.
    queue.Build(*camera, world);
    EXPECT_LT(queue.Light().direction.y, 0) << "the default sun shines down";
    SceneObject* sun = world.CreateObject("Sun");
    // A quarter turn about y takes the forward axis from +z to +x, and the light shines along it.
    sun->GetTransform().SetEulerAngles({0, 90, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->color = {1, 0.5f, 0, 1};
    light->intensity = 2;
    queue.Build(*camera, world);
    EXPECT_NEAR(queue.Light().direction.x, 1, 1e-5f);
    // Intensity is multiplied into all four channels, alpha included: (1, 0.5, 0, 1) * 2 = (2, 1,
    // 0, 2).
    EXPECT_EQ(queue.Light().color, Color(2, 1, 0, 2));
}
