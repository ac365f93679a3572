/*
 * Checks that the UI atlas and font load through Assets with the sprites and glyphs listed here,
 * and that a UI built in a World reaches the pixels of the window backend. The first test looks at
 * loaded data alone. The second renders one frame offscreen, reads it back, and is skipped where
 * no GL context can be made. Assets and Input are shared by the whole process, so the tests end by
 * clearing the one and resetting the other.
 */
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "platform/app/AppConfig.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowAppBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Platform;

// The committed atlas and font load through the asset system as the views use them.
TEST(UiAssets, ShippedAtlasAndFontLoad)
{
    const LogCapture log;
    const ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    const UiAtlas* atlas = Assets::Load<UiAtlas>("UI/Atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetTexture(), nullptr);
    for (const char* name :
         {"panel", "button_green", "circle", "bar_fill", "coin", "star", "check", "arrow_left", "hand",
          "flag", "stick_base", "stick_knob", "dot", "plant_Brush", "plant_BrushBig", "plant_TreeSmall",
          "plant_TreeMidle", "plant_TreeBig", "plant_Acacia"})
    {
        const UiSpriteData* sprite = atlas->Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        // Sprite rectangles are in texels: the far edge may touch the texture's edge but not pass
        // it.
        EXPECT_LE(sprite->x + sprite->width, atlas->GetTexture()->Width()) << name;
        EXPECT_LE(sprite->y + sprite->height, atlas->GetTexture()->Height()) << name;
    }
    const UiSpriteData* button = atlas->Find("button_green");
    // The two side borders must leave at least one texel of middle to stretch.
    EXPECT_LT(button->borderLeft + button->borderRight, button->width); // sliceable

    const UiFont* font = Assets::Load<UiFont>("Fonts/VerdaluneSans");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    for (char32_t c : std::u32string(U"关卡 0123456789+%!?/ABCxyz"))
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
    Assets::Clear();
}

// The toolkit hands its draw list to the window backend: a frame drawn through the backend shows
// the current world's UI.
TEST(UiFrameSource, WindowBackendDrawsTheCurrentUi)
{
    EngineLog::SetConsoleEnabled(false);
    // The final 0 keeps a driver that is already set in the environment. This has to come before
    // the backend is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AppConfig config;
    std::string error;
    auto backend = WindowAppBackend::Create(config, true, error);
    if (backend == nullptr)
        GTEST_SKIP() << "no offscreen GL context: " << error;
    // The UI lays itself out from Input's screen size, so it must match the backend for the sprite
    // to land on the middle pixel.
    Input::SetScreenSize(backend->Width(), backend->Height());

    World world;
    SceneObject* rootObject = world.CreateObject("UI Root");
    rootObject->AddComponent<UiRoot>();
    auto* sprite = world.CreateObject("Red", rootObject)->AddComponent<UiSprite>();
    sprite->width = sprite->height = 400;
    sprite->color = Color(1, 0, 0, 1);

    backend->Render();
    Texture pixels;
    ASSERT_TRUE(backend->Window().GetRenderer().ReadPixels(pixels));
    // Four bytes per pixel: skip half the rows, then half a row, to reach the middle.
    const std::uint8_t* centre =
        pixels.Pixels() + ((pixels.Height() / 2) * pixels.Width() + pixels.Width() / 2) * 4;
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 20);
    Input::Reset();
}
