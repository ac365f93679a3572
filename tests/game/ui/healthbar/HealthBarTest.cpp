/*
 * Checks the health bars that the controller hands out by index. A bar has a fill that shows the
 * value and a second fill that trails behind it: SetValueImmediately moves both at once, while
 * UpdateBar moves the first and lets the second catch up as frames run. Player bars also blink
 * when they are low. The layer is shown in SetUp, so its fade-in is still to run when a test
 * begins.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/healthbar/HealthBarItem.h"
#include "game/ui/healthbar/HealthBarView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class HealthBarTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        bars = menu->Create<HealthBarController>();
        ASSERT_NE(bars->View(), nullptr);
        bars->Show();
    }
    HealthBarItem* Bar(int aIndex) const { return bars->View()->Bar(aIndex); }

    HealthBarController* bars = nullptr;
};
} // namespace

TEST_F(HealthBarTest, FillWidthsFollowTheShareOfTheMaximum)
{
    HealthBarItem* bar = Bar(bars->RequestBar(HealthBarKind::Enemy));
    ASSERT_NE(bar, nullptr);
    // The widths expected below rest on these two shipped numbers: a fill is offset + width *
    // share, so half gives 16 + 84 = 100. An empty bar keeps the 16.
    ASSERT_EQ(bar->width, 168);
    ASSERT_EQ(bar->offset, 16);
    bar->SetMaxValue(100);
    // 33 of 100 would be 16 + 55.44 = 71.44 and shows as 71: widths are whole units.
    for (const auto& [value, width] :
         {std::pair{100.0f, 184.0f}, {50.0f, 100.0f}, {0.0f, 16.0f}, {33.0f, 71.0f}})
    {
        bar->SetValueImmediately(value);
        EXPECT_FLOAT_EQ(bar->fill->width, width) << value;
        EXPECT_FLOAT_EQ(bar->previousFill->width, width) << value;
    }
}

TEST_F(HealthBarTest, TheTrailFollowsTheFillOverItsDuration)
{
    const int index = bars->RequestBar(HealthBarKind::Enemy);
    HealthBarItem* bar = Bar(index);
    // A known duration and a straight curve replace the shipped ones, so that the trail's place
    // can be worked out at any moment.
    bar->fillDuration = 0.25f;
    bar->fillCurve = Platform::Curve::Linear(0, 0, 1, 1);
    bar->SetMaxValue(1);
    bar->SetValueImmediately(1);
    bars->UpdateBar(index, 0.5f, {10, 20, 0});
    EXPECT_FLOAT_EQ(bar->fill->width, 100);
    EXPECT_FLOAT_EQ(bar->previousFill->width, 184);
    EXPECT_FLOAT_EQ(bar->Position().x, 10);
    // Ten frames, half the duration: the trail is halfway between 1 and 0.5, at 0.75 of the width,
    // or 142. The tolerance allows for whole units and for about a frame.
    Run(0.125f, 0.0125f);
    EXPECT_NEAR(bar->previousFill->width, 16 + 168 * 0.75f, 2);
    Run(0.15f, 0.0125f);
    EXPECT_FLOAT_EQ(bar->previousFill->width, 100);

    // The same value again starts no new trail.
    bar->previousFill->width = 1;
    bars->UpdateBar(index, 0.5f, {10, 20, 0});
    EXPECT_FLOAT_EQ(bar->previousFill->width, 1);
}

TEST_F(HealthBarTest, OnlyAPlayerBarBlinksBelowItsThreshold)
{
    HealthBarItem* player = Bar(bars->RequestBar(HealthBarKind::Player));
    HealthBarItem* enemy = Bar(bars->RequestBar(HealthBarKind::Enemy));
    for (HealthBarItem* bar : {player, enemy})
    {
        bar->SetMaxValue(1);
        bar->SetValueImmediately(0.19f);
    }
    EXPECT_TRUE(player->IsBlinking());
    EXPECT_FALSE(enemy->IsBlinking());
    Run(0.5f);
    EXPECT_NE(player->background->color, player->defaultColor);
    // At 0.2 itself the blinking is over, though 0.19 was low enough for it. The default colour is
    // back at once, without waiting for a frame.
    player->SetValue(0.2f);
    EXPECT_FALSE(player->IsBlinking());
    EXPECT_EQ(player->background->color, player->defaultColor);

    // With no blink colours a low player bar keeps its colour.
    player->blinkColors.clear();
    player->SetValue(0.05f);
    Run(0.5f);
    EXPECT_EQ(player->background->color, player->defaultColor);
}

TEST_F(HealthBarTest, ReleasedBarsAreReusedAndIndicesStay)
{
    const int first = bars->RequestBar(HealthBarKind::Player);
    const int second = bars->RequestBar(HealthBarKind::Enemy);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Bar(0)->fill->spriteName, "health_fill");
    EXPECT_EQ(Bar(1)->fill->spriteName, "health_fill_enemy");
    bars->ReleaseBar(first);
    // The released index 0 is taken again before the pool grows, so the count stays at 2. The kind
    // is applied anew with each request, which turns the player sprite into the enemy one.
    EXPECT_EQ(bars->RequestBar(HealthBarKind::Enemy), 0);
    EXPECT_EQ(Bar(0)->fill->spriteName, "health_fill_enemy");
    EXPECT_EQ(bars->View()->BarCount(), 2);
    // Indices outside the pool are ignored.
    bars->ReleaseBar(7);
    bars->UpdateBar(-1, 0.5f, {0, 0, 0});
    bars->SetPosition(2, {1, 1, 0});
}

TEST_F(HealthBarTest, HideFadesTheLayerOutThenDeactivatesIt)
{
    Run(0.3f);
    EXPECT_FLOAT_EQ(bars->View()->Alpha(), 1);
    bars->Hide();
    // Still active right after Hide, or the fade would not be seen; it is switched off only when
    // the fade has ended.
    EXPECT_TRUE(bars->View()->Object().ActiveSelf());
    Run(0.3f);
    EXPECT_FALSE(bars->View()->Object().ActiveSelf());
}
