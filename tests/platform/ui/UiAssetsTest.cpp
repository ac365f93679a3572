#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiFont.h"

#include <gtest/gtest.h>

using namespace Platform;

// The committed atlas and font load through the asset system as the views use them.
TEST(UiAssets, ShippedAtlasAndFontLoad)
{
    EngineLog::SetConsoleEnabled(false);
    Assets::SetRoot(VERDALUNE_SOURCE_DIR "/assets");
    const UiAtlas* atlas = Assets::Load<UiAtlas>("UI/Atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetTexture(), nullptr);
    for (const char* name : {"panel", "button_green", "circle", "bar_fill", "coin", "star", "check", "arrow_left",
                             "hand", "flag", "stick_base", "stick_knob", "dot", "plant_Brush", "plant_BrushBig",
                             "plant_TreeSmall", "plant_TreeMidle", "plant_TreeBig", "plant_Acacia"})
    {
        const UiSpriteData* sprite = atlas->Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_LE(sprite->x + sprite->width, atlas->GetTexture()->Width()) << name;
        EXPECT_LE(sprite->y + sprite->height, atlas->GetTexture()->Height()) << name;
    }
    const UiSpriteData* button = atlas->Find("button_green");
    EXPECT_LT(button->borderLeft + button->borderRight, button->width); // sliceable

    const UiFont* font = Assets::Load<UiFont>("Fonts/VerdaluneSans");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    for (char32_t c : std::u32string(U"关卡 0123456789+%!?/ABCxyz"))
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
    Assets::Clear();
}
