/*
 * Runs the real frame loop on a headless window backend for three frames with a demo scene and an
 * empty UI list, then loads the screenshot it wrote and compares its size with the backend's.
 */
#include "platform/render/WindowAppBackend.h"
#include "platform/app/AppBackend.h"
#include "platform/app/AppConfig.h"
#include "platform/app/AppRunner.h"
#include "platform/input/Input.h"
#include "platform/render/DemoScene.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Platform;

TEST(WindowAppBackend, TheFrameLoopDrawsOffscreenAndWritesTheLastFrame)
{
    const auto path = std::filesystem::temp_directory_path() / "verdalune_frame_loop_shot.png";
    // A file left by an earlier run would let the load below succeed even if this run wrote
    // nothing.
    std::filesystem::remove(path);
    AppConfig config;
    config.headless = true;
    // The limit makes Run return by itself after three frames.
    config.frames = 3;
    config.screenshot = path.string();

    World world;
    world.CreateScene("Demo");
    auto demo = DemoScene::Build(world);
    int uiAsked = 0;
    UiDrawList ui;
    WindowAppBackend::SetUiSource(
        [&]() -> const UiDrawList*
        {
            ++uiAsked;
            return &ui;
        });
    auto backend = AppBackend::Create("offscreen", config);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(Input::ScreenWidth(), backend->Width()) << "the input module knows the drawable size";

    AppRunner runner(world, *backend, config);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.FramesRun(), 3);
    EXPECT_EQ(uiAsked, 3);
    // The source is static and its lambda refers to locals of this test, so it is taken out before
    // they go.
    WindowAppBackend::SetUiSource(nullptr);

    auto shot = Texture::LoadPng(path.string());
    ASSERT_NE(shot, nullptr) << "the screenshot of frame 3 was written";
    EXPECT_EQ(shot->Width(), backend->Width());
    EXPECT_EQ(shot->Height(), backend->Height());
    std::filesystem::remove(path);
}
