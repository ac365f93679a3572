/*
 * Checks how the screen's size in pixels becomes the size of the UI. The handler compares sizes
 * once per step and raises its event on a change, so a test sets the screen size, steps, and then
 * reads both the handler and the recorded events.
 */
#include "tests/game/ui/MenuFixture.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class ResizeScreenHandlerTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        resize->OnResizeEvent(
            [this](Platform::Vector2 aSize, float aScale)
            {
                sizes.push_back(aSize);
                scales.push_back(aScale);
            });
    }
    std::vector<Platform::Vector2> sizes;
    std::vector<float> scales;
};
} // namespace

TEST_F(ResizeScreenHandlerTest, ReferenceSizeBeforeTheFirstFrame)
{
    EXPECT_FLOAT_EQ(resize->Width(), 828);
    EXPECT_FLOAT_EQ(resize->Height(), 1792);
}

TEST_F(ResizeScreenHandlerTest, ScreenExamples)
{
    struct Case
    {
        int width, height;
        float uiWidth, uiHeight, scale;
    };
    // The height stays 1792 and the width follows the screen: 1080 * 1792 / 1920 = 1008. For 2340
    // the same sum gives about 827.1, and the result is the reference width of 828. The scale is
    // the width over 828.
    const Case cases[] = {{1080, 1920, 1008, 1792, 1008.0f / 828.0f}, {1080, 2340, 828, 1792, 1}};
    for (const Case& c : cases)
    {
        Platform::Input::SetScreenSize(c.width, c.height);
        Step();
        EXPECT_FLOAT_EQ(resize->Width(), c.uiWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(resize->Height(), c.uiHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(resize->Scale(), c.scale) << c.width << "x" << c.height;
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back(), Platform::Vector2(c.uiWidth, c.uiHeight));
        EXPECT_FLOAT_EQ(scales.back(), c.scale);
    }
}

TEST_F(ResizeScreenHandlerTest, RaisesOnlyWhenTheSizeChanges)
{
    Step(); // the first frame always raises
    EXPECT_EQ(sizes.size(), 1u);
    Step();
    EXPECT_EQ(sizes.size(), 1u);
    Platform::Input::SetScreenSize(1080, 1920);
    Step();
    // Going back is a change too: the first frame and the two new sizes make three events.
    Platform::Input::SetScreenSize(828, 1792);
    Step();
    EXPECT_EQ(sizes.size(), 3u);
}

TEST_F(ResizeScreenHandlerTest, WithoutARootItAssertsAndKeepsTheReference)
{
    Platform::World bare;
    Platform::SceneObject* holder = bare.CreateObject("Game");
    auto* lonely = holder->AddComponent<ResizeScreenHandler>();
    EXPECT_TRUE(Logged("Can't find UIRoot on the scene!"));
    // Called by hand, since the point is that a check without a root leaves the reference size
    // alone.
    lonely->CheckSize();
    EXPECT_FLOAT_EQ(lonely->Width(), 828);
}
