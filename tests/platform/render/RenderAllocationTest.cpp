// A warm frame of the render queue, and of the GL renderer that builds it, allocates nothing: a
// scene with instanced batches, a renderer of its own, transparent meshes and blob shadows,
// drawn again and again from an unchanged view.
#include "RenderSceneFixture.h"
#include "common/CountingAllocator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Platform;

namespace
{
constexpr int kWarmFrames = 3;
constexpr int kCountedFrames = 10;

class RenderAllocationTest : public RenderSceneFixture
{
protected:
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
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
};
} // namespace

TEST_F(RenderAllocationTest, AWarmQueueBuildAllocatesNothing)
{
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
