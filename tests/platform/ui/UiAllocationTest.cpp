// Warm UI frames allocate nothing: a held touch that hit-tests every frame, presses and lifts,
// labels whose text changes (a counter) or stays, and the draw list built each frame.
#include "tests/common/CountingAllocator.h"

#include "UiFixture.h"

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"

#include <string>

using namespace Platform;
using UiTest::UiFixture;

namespace
{
class UiAllocationTest : public UiFixture
{
};

// Takes drags without writing them down (the recorder's own notes would allocate).
class DragSink : public Component, public IUiEventHandler
{
    PLATFORM_COMPONENT(DragSink, Component)

    int drags = 0;
    int presses = 0;
    void OnUiPress(bool aPressed) override { presses += aPressed ? 1 : 0; }
    void OnUiDrag(const Vector2&) override { ++drags; }
};
} // namespace

PLATFORM_DEFINE_TYPE(DragSink, "UiAllocationTest.DragSink")

TEST_F(UiAllocationTest, HeldTouchesCountersAndDrawingAllocateNothingOnceWarm)
{
    UiFont font;
    ASSERT_TRUE(font.Load(VERDALUNE_SOURCE_DIR "/assets/Fonts/VerdaluneSans.ttf"));
    auto* panel = Add<UiPanel>("Panel", 800, 1600);
    panel->clipping = UiClipping::Rect;
    for (int i = 0; i < 30; ++i)
        Add<UiSprite>("Sprite" + std::to_string(i), 40, 40, {-300.0f + 20.0f * static_cast<float>(i), 500, 0},
                      &panel->Object())
            ->depth = i % 3;
    auto* counter = Add<UiLabel>("Counter", 400, 80, {0, 300, 0}, &panel->Object());
    counter->font = &font;
    counter->effect = UiLabelEffect::Outline;
    auto* caption = Add<UiLabel>("Caption", 700, 80, {0, 200, 0}, &panel->Object());
    caption->font = &font;
    caption->text = "A caption longer than a short string holds";
    UiWidget* stick = Add("Stick", 600, 600, {0, -400, 0});
    auto* sink = stick->Object().AddComponent<DragSink>();

    UiDrawList list;
    int value = 0;
    const auto frames = [&](int aCount)
    {
        for (int frame = 0; frame < aCount; ++frame)
        {
            // Press, hold with a drag every other frame, lift every 40 frames.
            const int phase = frame % 40;
            const Vector2 at = Screen(static_cast<float>(phase % 7) * 10.0f, -400);
            camera->ProcessTouch(0,
                                 phase == 0       ? TouchPhase::Began
                                 : phase == 39    ? TouchPhase::Ended
                                 : phase % 2 == 0 ? TouchPhase::Moved
                                                  : TouchPhase::Stationary,
                                 at);
            // The counter counts towards a total with as many digits as it will ever have.
            value = (value + 7919) % 100000;
            counter->text = std::to_string(100000 + value);
            list.Clear();
            root->BuildDrawList(list);
        }
    };
    frames(200);
    const long before = CountingAllocator::allocations;
    frames(400);
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_GT(sink->drags, 100);
    EXPECT_EQ(sink->presses, 15);
    EXPECT_GT(list.quads.size(), 30u);
}

// A timer or counter reaching digits it has not shown yet (9 after 10 seconds of 1s and 0s, say)
// finds them rasterised with the first digit it showed.
TEST_F(UiAllocationTest, ANumberWithDigitsNotShownBeforeAllocatesNothing)
{
    UiFont font;
    ASSERT_TRUE(font.Load(VERDALUNE_SOURCE_DIR "/assets/Fonts/VerdaluneSans.ttf"));
    auto* counter = Add<UiLabel>("Counter", 400, 80);
    counter->font = &font;
    UiDrawList list;
    const auto show = [&](const char* aText)
    {
        counter->text = aText;
        list.Clear();
        root->BuildDrawList(list);
    };
    show("1111111111");
    show("1010101010");
    const long before = CountingAllocator::allocations;
    show("2345678901");
    show("9876543210");
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_EQ(counter->Glyphs().size(), 10u);
}

TEST_F(UiAllocationTest, EqualDepthsKeepTheHierarchysOrderInLongLists)
{
    // Long enough that the sort does more than an insertion sort of a few entries.
    std::vector<std::pair<int, std::string>> expected;
    for (int i = 0; i < 60; ++i)
    {
        const std::string name = "W" + std::to_string(i);
        const int depth = (i * 7) % 4;
        Add(name, 10, 10)->depth = depth;
        expected.emplace_back(depth, name);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& aA, const auto& aB) { return aA.first < aB.first; });
    for (int pass = 0; pass < 2; ++pass) // and the same again from the root's reused list
    {
        std::vector<std::string> order;
        for (const UiRoot::Entry& entry : root->CollectWidgets())
            order.push_back(entry.widget->Object().Name());
        ASSERT_EQ(order.size(), expected.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], expected[i].second) << "at " << i << ", pass " << pass;
    }
}
