/*
 * Checks the display shown during a level: cash, time, progress, plant goals and the restart
 * button. The tests call the controller, whose setters mostly return it for chaining, and read
 * what reached the labels and sprites of the view. SetCashValue and SetLevelProgress give a
 * starting value, while SetCash and SetProgress move towards theirs over several frames, so those
 * tests must run frames before they read the result.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/flow/levels/LevelManager.h"
#include "game/ui/ingame/ButtonsBar.h"
#include "game/ui/ingame/CashBar.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/ingame/InGameView.h"
#include "game/ui/ingame/LevelProgress.h"
#include "game/ui/ingame/TreeItemView.h"
#include "game/ui/ingame/TreesBarView.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <set>

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class InGameTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The tests hand their values to the controller themselves, so a null LevelManager will
        // do. It is registered before the controller is created.
        container.RegisterSingleton<LevelManager>(nullptr);
        hud = menu->Create<InGameController>();
        view = hud->View();
        ASSERT_NE(view, nullptr);
        hud->Show();
    }
    std::string CashText() const { return view->cashBar->label->text; }
    std::string SecondsText() const { return view->levelProgress->lblTime->text; }
    // BindTrees replaces the items, so fetch an item again after it instead of keeping the
    // pointer. The index must be below the number of goals bound.
    TreeItemView* Item(std::size_t aIndex) const { return view->treeBar->Items()[aIndex]; }

    InGameController* hud = nullptr;
    InGameView* view = nullptr;
};

TargetPlant Goal(PlantKind aKind, int aCurrent, int aTarget)
{
    TargetPlant goal;
    goal.kind = aKind;
    goal.currentCount = aCurrent;
    goal.targetCount = aTarget;
    goal.spriteName = "icon_tree_small";
    return goal;
}
} // namespace

TEST_F(InGameTest, CounterCountsThroughWholeNumbersAndEndsOnTheValue)
{
    hud->ShowCashBar(true)->SetCashValue(0);
    EXPECT_EQ(CashText(), "0");
    hud->SetCash(100);
    // Keeps each different text once. More than five of them in 120 frames show that the number
    // was counted up, and a '.' in one of them would betray a fraction.
    std::set<std::string> shown;
    for (int i = 0; i < 120; ++i)
    {
        Step();
        shown.insert(CashText());
    }
    EXPECT_EQ(CashText(), "100");
    EXPECT_FLOAT_EQ(view->cashBar->DisplayValue(), 100);
    EXPECT_GT(shown.size(), 5u) << "the counter jumped instead of counting";
    for (const std::string& text : shown)
        EXPECT_EQ(text.find('.'), std::string::npos) << text;

    // The value it already has starts nothing: the shown value stays put.
    view->cashBar->label->text = "untouched";
    hud->SetCash(100);
    Run(0.5f);
    EXPECT_EQ(CashText(), "untouched");
}

TEST_F(InGameTest, TimeShowsWholeSecondsLeftAndTheirShareOfTheLimit)
{
    struct Case
    {
        float total;
        float left;
        const char* text;
        float fill;
    };
    // The seconds are rounded up first and the share is taken from the result: 12.2 shows as 13
    // and fills 13/30. Even 0.01 s still shows as 1, so 0 means that the time is up. A limit of 0
    // gives an empty bar instead of a division by zero.
    for (const Case& c : {Case{30, 12.2f, "13", 13.0f / 30}, Case{30, 30, "30", 1},
                          Case{45, 0.01f, "1", 1.0f / 45}, Case{0, 5, "5", 0}})
    {
        hud->SetTimeTotal(c.total);
        hud->SetTime(c.left);
        EXPECT_EQ(SecondsText(), c.text) << c.total << " " << c.left;
        EXPECT_FLOAT_EQ(view->levelProgress->sprFill->fillAmount, c.fill) << c.total << " " << c.left;
    }
}

TEST_F(InGameTest, SmoothedProgressApproachesAndSnaps)
{
    hud->ShowProgressBar(true)->SetLevelProgress(0);
    hud->SetProgress(0.5f);
    Step();
    const float first = view->levelProgress->DisplayProgress();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.1f);
    Run(2);
    // Compared almost exactly: smoothing that only ever came nearer, without the snap at the end,
    // could stop just short of 0.5.
    EXPECT_FLOAT_EQ(view->levelProgress->sprFill->fillAmount, 0.5f);
}

TEST_F(InGameTest, TreeItemCountsUpToItsTotalAndChecksWhenDone)
{
    hud->BindTrees({Goal(PlantKind::TreeSmall, 0, 3)});
    TreeItemView* item = Item(0);
    // Above the goal of 3, so the shown count is capped. Going back to 2 below must also take the
    // check mark away.
    item->SetValue(5);
    EXPECT_EQ(item->lblValue->text, "3/3");
    EXPECT_TRUE(item->IsCorrect());
    EXPECT_TRUE(item->sprCorrect->Object().ActiveSelf());
    item->SetValue(2);
    EXPECT_EQ(item->lblValue->text, "2/3");
    EXPECT_FALSE(item->sprCorrect->Object().ActiveSelf());
}

TEST_F(InGameTest, GoalsAreLaidOutCentredAndCollectedByKind)
{
    // With 20 between two items the row spans 20, so it starts at -10 and ends at 10 around the
    // centre.
    view->treeBar->interval = 20;
    hud->BindTrees({Goal(PlantKind::TreeSmall, 1, 3), Goal(PlantKind::Brush, 0, 2)});
    ASSERT_EQ(view->treeBar->Items().size(), 2u);
    EXPECT_FLOAT_EQ(Item(0)->GetTransform().LocalPosition().x, -10);
    EXPECT_FLOAT_EQ(Item(1)->GetTransform().LocalPosition().x, 10);
    EXPECT_EQ(Item(0)->lblValue->text, "1/3");

    // Each call adds one to the goal of its kind. No goal asks for an Acacia here, so the second
    // call changes nothing.
    hud->CollectPlant(PlantKind::Brush)->CollectPlant(PlantKind::Acacia);
    EXPECT_EQ(Item(1)->lblValue->text, "1/2");
    EXPECT_EQ(Item(0)->lblValue->text, "1/3");

    // A new level replaces the items; one goal sits in the middle, none leaves the bar empty.
    hud->BindTrees({Goal(PlantKind::Acacia, 0, 1)});
    ASSERT_EQ(view->treeBar->Items().size(), 1u);
    EXPECT_FLOAT_EQ(Item(0)->GetTransform().LocalPosition().x, 0);
    hud->BindTrees({});
    EXPECT_TRUE(view->treeBar->Items().empty());
    // With no goals bound, a collected plant must simply be ignored.
    hud->CollectPlant(PlantKind::Acacia);
}

TEST_F(InGameTest, ShowingTheCashBarAgainDuringItsFadeOutKeepsItVisible)
{
    hud->ShowCashBar(true);
    Run(0.3f);
    hud->ShowCashBar(false);
    Run(0.1f);
    // Comes 0.1 s into the fade-out. The old fade would end within the 0.4 s that follow and
    // switch the bar off if it were still running.
    hud->ShowCashBar(true);
    Run(0.4f);
    EXPECT_TRUE(view->cashBar->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(view->cashBar->container->alpha, 1);
    hud->ShowCashBar(false);
    Run(0.3f);
    EXPECT_FALSE(view->cashBar->Object().ActiveSelf());
}

TEST_F(InGameTest, CashBarPositionIsTheCoinIconInRootUnits)
{
    // The icon stands 30 units right of the bar's own position. The offsets of the parents are
    // then added level by level, which works because nothing between them is scaled or rotated.
    const Platform::Vector3 expected =
        view->cashBar->GetTransform().LocalPosition() + Platform::Vector3(30, 0, 0) +
        view->top->GetTransform().LocalPosition() + view->GetTransform().LocalPosition();
    const Platform::Vector3 position = hud->GetCashBarPosition();
    EXPECT_FLOAT_EQ(position.x, expected.x);
    EXPECT_FLOAT_EQ(position.y, expected.y);
    // The top container sits at the screen's top edge: the icon is in the upper part of the screen.
    Step();
    // The UI's origin is the middle of the screen, so the top edge is at half the height.
    EXPECT_GT(hud->GetCashBarPosition().y, uiRoot->Height() / 2 - 200);
    EXPECT_LT(hud->GetCashBarPosition().y, uiRoot->Height() / 2);
}

TEST_F(InGameTest, TheRestartButtonListensOnlyWhileShown)
{
    int restarts = 0;
    view->buttonsBar->EventRestart.Add([&] { ++restarts; });
    // Shown twice on purpose: a second listener would count the one click as two restarts.
    hud->ShowRestartButton(true)->ShowRestartButton(true);
    view->buttonsBar->btnRestart->OnUiClick();
    EXPECT_EQ(restarts, 1);
    hud->ShowRestartButton(false);
    // Clicked with no frame run since hiding: the button stops listening at once, not when its
    // fade is over.
    view->buttonsBar->btnRestart->OnUiClick();
    EXPECT_EQ(restarts, 1);
    Run(0.3f);
    EXPECT_FALSE(view->buttonsBar->Object().ActiveSelf());
}
