#pragma once

#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "tests/game/ui/MetaFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace MenuTesting
{
/// Draws views with the real GL renderer on SDL's offscreen driver at a given pixel size and
/// writes PNGs into the build folder (docs/ keeps copies). Skips where no GL context can be had.
class ScreenshotFixture : public MetaFixture
{
protected:
    ScreenshotFixture(int aWidth, int aHeight) : _width(aWidth), _height(aHeight) {}

    void SetUp() override
    {
        MetaFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings settings;
        settings.width = _width;
        settings.height = _height;
        settings.offscreen = true;
        settings.vsync = false;
        std::string error;
        backend = Platform::SdlGlBackend::Create(settings, error);
        if (backend == nullptr)
            GTEST_SKIP() << "no offscreen GL context: " << error;
        Platform::Input::SetScreenSize(backend->Width(), backend->Height());
    }
    void TearDown() override
    {
        backend.reset();
        MetaFixture::TearDown();
    }

    /// Renders the UI and returns the pixels; also writes them to <build>/<aName>.png.
    Platform::Texture Shoot(const std::string& aName)
    {
        Platform::UiDrawList list;
        uiRoot->BuildDrawList(list);
        Platform::Renderer& renderer = backend->GetRenderer();
        renderer.Render(world, &list);
        EXPECT_TRUE(renderer.Screenshot(std::string(VERDALUNE_BINARY_DIR "/") + aName + ".png"));
        Platform::Texture pixels;
        EXPECT_TRUE(renderer.ReadPixels(pixels));
        backend->Present();
        return pixels;
    }

    /// The pixel under a root-space UI point.
    const std::uint8_t* At(const Platform::Texture& aImage, float aX, float aY) const
    {
        const Platform::Vector2 s = uiRoot->UiToScreen({aX, aY});
        const int x = static_cast<int>(s.x);
        const int y = aImage.Height() - 1 - static_cast<int>(s.y);
        return aImage.Pixels() + (y * aImage.Width() + x) * 4;
    }

    std::unique_ptr<Platform::SdlGlBackend> backend;

private:
    int _width;
    int _height;
};
} // namespace MenuTesting
