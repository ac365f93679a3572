#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/Utf8.h"

using namespace Platform;
using UiTest::UiFixture;

namespace
{
class UiLabelTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(font.Load(VERDALUNE_SOURCE_DIR "/assets/Fonts/VerdaluneSans.ttf"));
        label = Add<UiLabel>("Label", 600, 200);
        label->font = &font;
        label->fontSize = 64;
    }

    std::u32string Codes() const
    {
        std::u32string codes;
        for (const auto& g : label->Glyphs())
            codes.push_back(g.code);
        return codes;
    }

    UiFont font;
    UiLabel* label = nullptr;
};
} // namespace

TEST(Utf8, DecodesAndReplacesMalformedBytes)
{
    struct Case
    {
        std::string bytes;
        std::u32string codes;
    };
    const Case cases[] = {
        {"A 3", U"A 3"},
        {"\xE5\x85\xB3\xE5\x8D\xA1 3", U"\u5173\u5361 3"}, // 关卡 3
        {"\xF0\x9F\x8C\xB1", U"\U0001F331"},               // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFDb"},           // a byte that never starts a character
        {"\xE5\x85", U"\uFFFD"}, // cut short at the end
        {"\xE5"
         "A",
         U"\uFFFDA"},                // cut short by a plain character
        {"\xC0\xAF", U"\uFFFD"},     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"}, // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.codes) << c.bytes;
}

TEST_F(UiLabelTest, LaysOutTheChineseLevelCaption)
{
    label->text = "关卡 3";
    EXPECT_TRUE(font.HasGlyph(U'关'));
    EXPECT_TRUE(font.HasGlyph(U'卡'));
    // The space has no bitmap, so three glyphs are placed, left to right on one line.
    ASSERT_EQ(Codes(), U"关卡3");
    const auto& g = label->Glyphs();
    EXPECT_LT(g[0].rect.xMax, g[1].rect.xMax);
    EXPECT_LT(g[1].rect.xMax + 5, g[2].rect.xMin); // the space in between
    // CJK glyphs are about one em wide.
    EXPECT_NEAR(g[0].rect.Width(), 64, 12);
    // Centred: the printed line is balanced around the label's middle.
    const float left = g.front().rect.xMin, right = g.back().rect.xMax;
    EXPECT_NEAR(left + right, 0, 16);
    EXPECT_NEAR(label->PrintedSize().y, font.LineHeight(64), 1e-3);
    for (const auto& glyph : g)
    {
        EXPECT_GT(glyph.texelWidth, 0);
        EXPECT_GT(glyph.rect.yMax, -label->height / 2);
        EXPECT_LT(glyph.rect.yMin, label->height / 2);
    }
}

TEST_F(UiLabelTest, AlignmentMovesTheLineWithinTheRect)
{
    label->text = "Max";
    label->alignment = UiTextAlignment::Left;
    const float leftX = label->Glyphs().front().rect.xMin;
    EXPECT_NEAR(leftX, -300, 8);
    label->alignment = UiTextAlignment::Right;
    EXPECT_NEAR(label->Glyphs().back().rect.xMax, 300, 8);
    label->verticalAlignment = UiVerticalAlignment::Top;
    float top = -1e9f;
    for (const auto& g : label->Glyphs())
        top = std::max(top, g.rect.yMax);
    EXPECT_LE(top, 100);
    EXPECT_GT(top, 100 - font.LineHeight(64));
}

TEST_F(UiLabelTest, LinesStackDownwards)
{
    label->text = "1\n2";
    const auto& g = label->Glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[0].rect.yMin - g[1].rect.yMin, font.LineHeight(64), 2);
    EXPECT_NEAR(label->PrintedSize().y, 2 * font.LineHeight(64), 1e-3);
}

TEST_F(UiLabelTest, OverflowShrinksOrResizes)
{
    label->text = "Not enough money!";
    label->width = 100;
    EXPECT_LT(label->PrintScale(), 1);
    EXPECT_LE(label->Glyphs().back().rect.xMax - label->Glyphs().front().rect.xMin, 100.5f);

    label->overflow = UiLabelOverflow::ClampContent;
    EXPECT_FLOAT_EQ(label->PrintScale(), 1);

    label->overflow = UiLabelOverflow::ResizeFreely;
    root->UpdateLayout();
    EXPECT_FLOAT_EQ(label->width, label->PrintedSize().x);
    EXPECT_FLOAT_EQ(label->height, label->PrintedSize().y);
}

TEST_F(UiLabelTest, MissingCharactersPrintAsQuestionMarks)
{
    label->text = "a\u00A7\u4E00"; // § is in the font, 一 is not in the subset
    EXPECT_EQ(Codes(), U"a\u00A7?");
}

TEST_F(UiLabelTest, EffectsAddCopiesInTheEffectColour)
{
    label->text = "ab";
    label->color = Color(1, 1, 1, 0.5f);
    struct Case
    {
        UiLabelEffect effect;
        std::size_t quads;
    };
    for (const Case& c :
         {Case{UiLabelEffect::None, 2}, Case{UiLabelEffect::Shadow, 4}, Case{UiLabelEffect::Outline, 18}})
    {
        label->effect = c.effect;
        UiGeometry g;
        label->Fill(g, 0.5f);
        ASSERT_EQ(g.quads.size(), c.quads);
        EXPECT_FLOAT_EQ(g.quads.back().color.a, 0.25f); // the text itself comes last, on top
        // The copies are black by default, with the text's alpha.
        EXPECT_FLOAT_EQ(g.quads.front().color.a, 0.25f);
        EXPECT_EQ(g.quads.front().color.r, c.effect == UiLabelEffect::None ? 1 : 0);
    }
}

TEST_F(UiLabelTest, WithoutAFontNothingIsPrinted)
{
    UiFont missing;
    EXPECT_FALSE(missing.Load("/nonexistent/font.ttf"));
    label->font = &missing;
    label->text = "x";
    UiGeometry g;
    label->Fill(g, 1);
    EXPECT_TRUE(g.quads.empty());
}

TEST_F(UiLabelTest, GlyphsAreRasterisedAtTheirScreenSize)
{
    label->text = "关";
    const float unitsWide = label->Glyphs().at(0).rect.Width();
    const int texelsAtOne = label->Glyphs().at(0).texelWidth;
    Input::SetScreenSize(1656, 3584); // two pixels per UI unit
    const auto& sharp = label->Glyphs().at(0);
    EXPECT_NEAR(sharp.texelWidth, 2 * texelsAtOne, 3);
    EXPECT_NEAR(sharp.rect.Width(), unitsWide, 1.5f); // the same size in UI units
}
