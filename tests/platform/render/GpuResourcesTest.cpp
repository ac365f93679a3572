#include "platform/render/GpuResources.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace
{
unsigned gExitOwner = 0;

// Runs after every static destructor that was registered later than this handler.
void ReleaseTextureAtExit()
{
    Texture texture(2, 2);
    texture.gpuOwner = gExitOwner;
    texture.gpuHandle = 9;
}
} // namespace

TEST(GpuResources, ReleasesForAGoneRendererAreDropped)
{
    const unsigned owner = GpuResources::NewOwnerId();
    GpuResources::Queue(GpuResources::Kind::Texture, owner, 5);
    GpuResources::Queue(GpuResources::Kind::Mesh, owner, 6);
    EXPECT_EQ(GpuResources::PendingCount(owner), 2u);

    GpuResources::Forget(owner);
    EXPECT_EQ(GpuResources::PendingCount(owner), 0u);
    // Textures and meshes that outlive their renderer still say whose they were.
    GpuResources::Queue(GpuResources::Kind::Texture, owner, 7);
    EXPECT_EQ(GpuResources::PendingCount(owner), 0u) << "nobody would ever drain them";
}

// Cached assets (atlases, templates) are destroyed by the exit handlers, after the statics made
// later than the asset cache. A texture released then must not touch a destroyed queue.
TEST(GpuResourcesDeathTest, ATextureReleasedAfterTheStaticsAreGoneIsHarmless)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no static is made yet
    EXPECT_EXIT(
        {
            std::atexit(ReleaseTextureAtExit);
            gExitOwner = GpuResources::NewOwnerId();
            GpuResources::Queue(GpuResources::Kind::Texture, gExitOwner, 8);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
