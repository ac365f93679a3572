/*
 * Checks the quads that UiSprite produces for its simple, sliced and filled types. The fixture
 * builds a small atlas in memory, so no asset files are needed, and each test changes the sprite's
 * fields and calls Fill again for fresh geometry. Positions are compared in UI units around the
 * sprite's centre with y up, while texture coordinates are fractions of the atlas with v running
 * down from the top. Where a shape is cut into several quads, the summed area shows whether the
 * pieces cover the expected share.
 */
#include "UiFixture.h"

#include "platform/render/Texture.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSprite.h"

#include <cmath>
#include <memory>

using namespace Platform;
using UiTest::UiFixture;

namespace
{
/// A 100 x 100 atlas with a 30 x 30 sprite at (10, 20) whose borders are 10 texels.
class UiSpriteTest : public UiFixture
{
protected:
    // The base SetUp has to run first, because Add needs the root object it creates.
    void SetUp() override
    {
        UiFixture::SetUp();
        atlas.name = "Test";
        atlas.SetTexture(std::make_shared<Texture>(100, 100));
        atlas.sprites.push_back({"framed", 10, 20, 30, 30, 10, 10, 10, 10});
        sprite = Add<UiSprite>("Sprite", 100, 50);
        sprite->atlas = &atlas;
        sprite->spriteName = "framed";
    }
    // Starts from empty geometry on each call, so quads of an earlier call never mix in. The 1
    // passes full alpha.
    UiGeometry Fill() const
    {
        UiGeometry g;
        sprite->Fill(g, 1);
        return g;
    }

    UiAtlas atlas;
    UiSprite* sprite = nullptr;
};

// Coordinates such as 0.1 have no exact float form, hence the small tolerance.
void ExpectNear(const Vector2& aActual, const Vector2& aExpected)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-5);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-5);
}

void ExpectNear(const UiRect& aActual, const UiRect& aExpected)
{
    ExpectNear(Vector2(aActual.xMin, aActual.yMin), Vector2(aExpected.xMin, aExpected.yMin));
    ExpectNear(Vector2(aActual.xMax, aActual.yMax), Vector2(aExpected.xMax, aExpected.yMax));
}

// Starts with an inside-out box, so the first corner replaces all four limits. The result does not
// depend on the order of the corners.
UiRect Bounds(const UiGeometryQuad& aQuad)
{
    UiRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& p : aQuad.position)
        r = {std::min(r.xMin, p.x), std::min(r.yMin, p.y), std::max(r.xMax, p.x), std::max(r.yMax, p.y)};
    return r;
}
} // namespace

TEST_F(UiSpriteTest, SimpleSpriteSpansTheRectWithItsTexels)
{
    const UiGeometry g = Fill();
    ASSERT_EQ(g.quads.size(), 1u);
    ExpectNear(Bounds(g.quads[0]), UiRect{-50, -25, 50, 25});
    // The sprite's texels run from (10, 20) to (40, 50) in a 100 x 100 atlas, which gives 0.1, 0.2
    // and 0.4, 0.5.
    ExpectNear(g.quads[0].uv[0], Vector2(0.1f, 0.2f)); // top-left corner, v = 0 at the image's top
    ExpectNear(g.quads[0].uv[2], Vector2(0.4f, 0.5f));
    EXPECT_EQ(g.quads[0].texture, atlas.GetTexture());
}

TEST_F(UiSpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    sprite->type = UiSpriteType::Sliced;
    const UiGeometry g = Fill();
    ASSERT_EQ(g.quads.size(), 9u);
    // Bottom-left corner cell: 10 x 10 units, the sprite's bottom-left 10 x 10 texels.
    ExpectNear(Bounds(g.quads[0]), UiRect{-50, -25, -40, -15});
    // v runs downwards, so the bottom border is texel rows 40 to 50: v from 0.4 to 0.5.
    ExpectNear(g.quads[0].uv[0], Vector2(0.1f, 0.4f));
    ExpectNear(g.quads[0].uv[2], Vector2(0.2f, 0.5f));
    // Centre cell: 80 x 30 units from the sprite's middle 10 x 10 texels.
    ExpectNear(Bounds(g.quads[4]), UiRect{-40, -15, 40, 15});
    ExpectNear(g.quads[4].uv[0], Vector2(0.2f, 0.3f));
    ExpectNear(g.quads[4].uv[2], Vector2(0.3f, 0.4f));
    // Together the nine cells cover the whole rect. Leaving out the centre then takes away exactly
    // one quad.
    EXPECT_FLOAT_EQ(g.Area(), 100 * 50);

    sprite->fillCenter = false;
    EXPECT_EQ(Fill().quads.size(), 8u);
}

TEST_F(UiSpriteTest, NineSliceNarrowerThanItsBordersShrinksThem)
{
    sprite->type = UiSpriteType::Sliced;
    sprite->width = 10; // borders of 10 + 10 squeezed into 10
    const UiGeometry g = Fill();
    // Of 3 x 3 cells the three in the middle column go. The side borders shrink to 5 units each,
    // while the top and bottom ones keep their 10.
    ASSERT_EQ(g.quads.size(), 6u); // the empty middle column is dropped
    ExpectNear(Bounds(g.quads[0]), UiRect{-5, -25, 0, -15});
    EXPECT_FLOAT_EQ(g.Area(), 10 * 50);
}

TEST_F(UiSpriteTest, HorizontalFillCutsGeometryAndTexels)
{
    sprite->type = UiSpriteType::Filled;
    sprite->fillAmount = 0.3f;
    UiGeometry g = Fill();
    ASSERT_EQ(g.quads.size(), 1u);
    // 30 % of 100 units is 30, so the bar runs from -50 to -20. Inverted, it grows from the right
    // edge instead: 50 - 30 = 20.
    ExpectNear(Bounds(g.quads[0]), UiRect{-50, -25, -20, 25});
    EXPECT_NEAR(g.quads[0].uv[1].x, 0.19f, 1e-6); // 30 % of the way from 0.1 to 0.4

    sprite->invert = true;
    g = Fill();
    ExpectNear(Bounds(g.quads[0]), UiRect{20, -25, 50, 25});

    for (float amount : {0.0f, -1.0f})
    {
        sprite->fillAmount = amount;
        EXPECT_TRUE(Fill().quads.empty()) << amount;
    }
    sprite->fillAmount = 7; // clamped to full
    EXPECT_FLOAT_EQ(Fill().Area(), 100 * 50);
}

TEST_F(UiSpriteTest, RadialFillCoversItsShareOfTheRect)
{
    sprite->type = UiSpriteType::Filled;
    sprite->fillDirection = UiFillDirection::Radial360;
    sprite->width = sprite->height = 200;
    // On a square the share of area equals the share of angle at every eighth of a turn.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f})
    {
        // Turning the other way mirrors the shape but must not change its area. An eighth of the
        // square is a triangle of 100 * 100 / 2 = 5000 units.
        for (bool invert : {false, true})
        {
            sprite->fillAmount = amount;
            sprite->invert = invert;
            EXPECT_NEAR(Fill().Area(), amount * 200 * 200, 0.5f) << amount << " invert " << invert;
        }
    }
    sprite->invert = false;
    sprite->fillAmount = 0;
    EXPECT_TRUE(Fill().quads.empty());
}

TEST_F(UiSpriteTest, RadialFillStartsAtTwelveAndRunsClockwise)
{
    sprite->type = UiSpriteType::Filled;
    sprite->fillDirection = UiFillDirection::Radial360;
    sprite->width = sprite->height = 200;
    sprite->fillAmount = 0.0625f; // 22.5 degrees: a triangle from the top edge towards the right
    UiGeometry g = Fill();
    ASSERT_EQ(g.quads.size(), 1u);
    const UiRect b = Bounds(g.quads[0]);
    EXPECT_NEAR(b.xMin, 0, 1e-4);
    // The top edge is 100 units above the centre, so the ray at 22.5 degrees meets it about 41.4
    // units to the right.
    EXPECT_NEAR(b.xMax, 100 * std::tan(22.5f * Math::Deg2Rad), 1e-3);
    EXPECT_NEAR(b.yMax, 100, 1e-4);
    EXPECT_NEAR(b.yMin, 0, 1e-4);
    // The apex is the centre, whose texel is the sprite's middle.
    EXPECT_NEAR(g.quads[0].uv[0].x, 0.25f, 1e-6);
    // The middle of the sprite is texel (25, 35), which is (0.25, 0.35) in the atlas.
    EXPECT_NEAR(g.quads[0].uv[0].y, 0.35f, 1e-6);

    sprite->invert = true; // counter-clockwise: towards the left
    g = Fill();
    EXPECT_NEAR(Bounds(g.quads[0]).xMin, -100 * std::tan(22.5f * Math::Deg2Rad), 1e-3);
    EXPECT_NEAR(Bounds(g.quads[0]).xMax, 0, 1e-4);
}

// A sprite with no atlas still draws one untextured quad, but a name the atlas does not know draws
// none.
TEST_F(UiSpriteTest, WithoutAtlasDrawsFlatColourAndUnknownNamesDrawNothing)
{
    sprite->atlas = nullptr;
    UiGeometry g = Fill();
    ASSERT_EQ(g.quads.size(), 1u);
    EXPECT_EQ(g.quads[0].texture, nullptr);

    sprite->atlas = &atlas;
    sprite->spriteName = "nope";
    EXPECT_TRUE(Fill().quads.empty());
}

// The 100 x 50 size from the fixture gives way to the sprite's own 30 x 30 texels.
TEST_F(UiSpriteTest, PixelPerfectTakesTheTexelSize)
{
    sprite->MakePixelPerfect();
    EXPECT_FLOAT_EQ(sprite->width, 30);
    EXPECT_FLOAT_EQ(sprite->height, 30);
}
