// A warm frame of the render queue, and of the GL renderer that builds it, allocates nothing: a
// scene with instanced batches, a renderer of its own, transparent meshes and blob shadows,
// drawn again and again from an unchanged view.
#include "common/CountingAllocator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Platform;

namespace
{
constexpr int kWarmFrames = 3;
constexpr int kCountedFrames = 10;

class RenderAllocationTest : public ::testing::Test
{
protected:
    RenderAllocationTest()
    {
        Camera::SetScreenSize(400, 800);
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        box = MeshBuilder().AddBox(Vector3(1)).Build();
        ball = MeshBuilder().AddSphere(0.5f).Build();
        glass.blendMode = BlendMode::Alpha;
        // Enough of each kind that the queue's lists grow through several capacities.
        for (int i = 0; i < 40; ++i)
        {
            const float x = (static_cast<float>(i % 8) - 3.5f) * 0.3f;
            const float z = 6.0f + static_cast<float>(i / 8);
            Place({x, 0, z}, box.get(), &lit)->blobShadow = true;
            Place({x, 1, z}, ball.get(), &other);
            Place({x, 2, z}, ball.get(), &glass);
        }
        MaterialPropertyBlock own;
        own.SetFloat(ShaderProperty::Tiling(), 2.0f);
        Place({0, 0, 5}, box.get(), &lit)->SetPropertyBlock(own);
    }

    MeshRenderer* Place(const Vector3& aPosition, const Mesh* aMesh, const Material* aMaterial)
    {
        SceneObject* object = world.CreateObject("Thing");
        object->GetTransform().SetPosition(aPosition);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = aMesh;
        renderer->material = aMaterial;
        return renderer;
    }

    /// Allocations over kCountedFrames runs of aFrame, after kWarmFrames uncounted ones.
    template <class TFrame>
    static long WarmAllocations(const TFrame& aFrame)
    {
        for (int frame = 0; frame < kWarmFrames; ++frame)
            aFrame();
        const long before = CountingAllocator::allocations;
        for (int frame = 0; frame < kCountedFrames; ++frame)
            aFrame();
        return CountingAllocator::allocations - before;
    }

    World world;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box;
    std::shared_ptr<Mesh> ball;
    Material lit;
    Material other;
    Material glass;
};
} // namespace

TEST_F(RenderAllocationTest, AWarmQueueBuildAllocatesNothing)
{
    RenderQueue queue;
    EXPECT_EQ(WarmAllocations([&] { queue.Build(*camera, world); }), 0);
    // The frame held every kind of draw the queue sorts and batches.
    EXPECT_GE(queue.Opaque().size(), 3u);
    EXPECT_EQ(queue.Transparent().size(), 40u);
    EXPECT_NE(queue.BlobShadows(), nullptr);
}

TEST_F(RenderAllocationTest, AWarmGlFrameAllocatesNothing)
{
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 200;
    settings.height = 400;
    std::string error;
    std::unique_ptr<SdlGlBackend> backend = SdlGlBackend::Create(settings, error);
    if (backend == nullptr)
        GTEST_SKIP() << "no offscreen GL context here: " << error;
    Renderer& renderer = backend->GetRenderer();
    EXPECT_EQ(WarmAllocations([&] { renderer.Render(world, nullptr); }), 0);
    EXPECT_GT(renderer.Stats().drawCalls, 3u);
}
