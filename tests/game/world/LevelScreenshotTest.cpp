#include "tests/game/world/LevelHarness.h"

#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Draws the first level for real mid-walk (SDL's offscreen driver gives a GL context without a
// display) and keeps the picture in the build's screenshots/ for people to look at;
// VERDALUNE_UPDATE_SCREENSHOTS=1 also copies it over docs/screenshots/world_walk.png.
TEST(LevelScreenshot, MidWalkShowsTheCharacterTheStreamAndAWetTrail)
{
    Platform::WindowSettings settings;
    settings.offscreen = true;
    settings.width = 540;
    settings.height = 960;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<Platform::SdlGlBackend> backend = Platform::SdlGlBackend::Create(settings, error);
    if (backend == nullptr)
        GTEST_SKIP() << "no offscreen GL context here: " << error;

    WorldTest::LevelHarness level;
    ASSERT_NE(level.level, nullptr);
    Platform::Camera::SetScreenSize(backend->Width(), backend->Height());
    level.script.Axis(0, "Vertical", 1).Axis(60, "Horizontal", 1).Axis(110, "Vertical", 0);
    for (int frame = 0; frame < 200; ++frame)
        level.Frame();

    Platform::Renderer& renderer = backend->GetRenderer();
    renderer.Render(level.world, nullptr);
    Platform::Texture image;
    ASSERT_TRUE(renderer.ReadPixels(image));
    const std::filesystem::path out =
        std::filesystem::path(VERDALUNE_BINARY_DIR) / "screenshots/world_walk.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(renderer.Screenshot(out.string()));
    // The tracked picture changes only when asked for, not on every test run.
    if (const char* update = std::getenv("VERDALUNE_UPDATE_SCREENSHOTS");
        update != nullptr && std::string(update) == "1")
        std::filesystem::copy_file(
            out, std::filesystem::path(VERDALUNE_SOURCE_DIR) / "docs/screenshots/world_walk.png",
            std::filesystem::copy_options::overwrite_existing);

    // Wet ground is green, dry ground sandy: the picture holds both.
    int green = 0, sandy = 0;
    for (int i = 0; i < image.TexelCount(); ++i)
    {
        const std::uint8_t* p = image.Pixels() + static_cast<std::size_t>(i) * 4;
        if (p[1] > p[0] + 20 && p[1] > p[2] + 20)
            ++green;
        else if (p[0] > p[2] + 40 && p[1] > p[2] + 20)
            ++sandy;
    }
    EXPECT_GT(green, image.TexelCount() / 100);
    EXPECT_GT(sandy, image.TexelCount() / 10);
}
