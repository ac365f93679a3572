/*
 * Checks the leadboard from its table to its closing button. The controller fills 1000 rows when
 * it is created; Show then draws a move from the SetRange bounds, stores the player's new place at
 * once and starts a timed travel, in which a floating row moves over the scrolling list before
 * Next appears. Places are zero-based indexes from the bottom, so index 24 reads #976 and index
 * 999 reads #1. The saved place is shared through SaveBoxLoader, so a test sets it before Show.
 * Expectations about movement depend on the time passed through Run and Step.
 */
#include "game/ui/leadboard/LanguageFlag.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/leadboard/LeadboardList.h"
#include "game/ui/leadboard/LeadboardRow.h"
#include "game/ui/leadboard/LeadboardView.h"
#include "game/ui/names/NameData.h"
#include "platform/random/Random.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "tests/game/ui/MetaFixture.h"

#include <algorithm>
#include <set>
#include <string>

using namespace Verdalune;
using MenuTesting::MetaFixture;

namespace
{
class LeadboardTest : public MetaFixture
{
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        // Seeded before Create because the table is filled there, so the draws repeat from run to
        // run.
        Platform::Random::Seed(11);
        board = menu->Create<LeadboardController>();
        ASSERT_NE(board->View(), nullptr);
        list = board->View()->list;
        ASSERT_NE(list, nullptr);
    }

    // Reads the prefs entry itself, not the loaded save object, to prove that the place was
    // written through. The default of -1 lies outside 0..999, so a missing key can't pass for a
    // place.
    int StoredPlace() const { return Platform::Prefs::Current().GetInt("leadboardPlace", -1); }

    std::vector<LeadboardRow*> ActiveRows() const
    {
        std::vector<LeadboardRow*> rows;
        for (LeadboardRow* row : list->Rows())
            if (row->IsUsed())
                rows.push_back(row);
        return rows;
    }

    // Searches the rows in use, so a pooled row is not matched by whatever index it still holds.
    // Null means the index has no row at the moment.
    LeadboardRow* RowAt(int aIndex) const
    {
        for (LeadboardRow* row : ActiveRows())
            if (row->Index() == aIndex)
                return row;
        return nullptr;
    }

    LeadboardController* board = nullptr;
    LeadboardList* list = nullptr;
};
} // namespace

TEST_F(LeadboardTest, TableHoldsAThousandInventedPlayersWithFlagsFromTheView)
{
    const std::vector<Row>& table = board->Table();
    ASSERT_EQ(table.size(), 1000u);
    std::set<std::string> flags;
    for (const FlagItem& item : board->View()->availableFlags)
        flags.insert(item.spriteName);
    ASSERT_FALSE(flags.empty());
    std::set<std::string> names;
    for (int i = 0; i < 1000; ++i)
    {
        const Row& row = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.place, i);
        EXPECT_FALSE(row.name.empty());
        EXPECT_NE(row.name, "YOU");
        EXPECT_EQ(flags.count(row.flag), 1u) << row.flag;
        names.insert(row.name);
    }
    EXPECT_GT(names.size(), 200u) << "drawn from the name list, not one name";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LeadboardTest, ThePlayerRowSitsAtTheNewPlaceWhichIsStoredAtOnce)
{
    board->SetRange(3, 10)->Show();
    const int place = SaveBoxLoader::Load().leadboardPlace;
    EXPECT_GE(place, 24 + 3);
    EXPECT_LE(place, 24 + 10);
    EXPECT_EQ(StoredPlace(), place) << "written to the store when the board opens";
    ASSERT_TRUE(list->OnQuantity);
    EXPECT_EQ(list->OnQuantity(), 1000);
    const Row you = list->OnRequestData(place);
    EXPECT_EQ(you.name, "YOU");
    EXPECT_EQ(you.place, place);
    // The player takes over the index `place` without shifting the others: the next index still
    // gives its own table entry.
    EXPECT_EQ(list->OnRequestData(place + 1).name, board->Table()[static_cast<std::size_t>(place + 1)].name);

    // Before the travel the floating row shows the old rank: a new save is at index 24, #976.
    Run(0.3f);
    ASSERT_NE(list->currentRow, nullptr);
    EXPECT_EQ(list->currentRow->lblPlace->text, "#976");
    EXPECT_EQ(list->currentRow->lblName->text, "YOU");
}

// One case of the move test: `saved` is the index before Show, `from` and `to` go to SetRange, and
// the stored result must lie in `lowest`..`highest`, both ends included. `warns` says whether the
// saved value lies outside the table.
struct MoveCase
{
    int saved;
    int from;
    int to;
    int lowest;
    int highest;
    bool warns;
};

// Uses WithParamInterface since LeadboardTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class LeadboardMoveTest : public LeadboardTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(LeadboardMoveTest, NewPlaceStaysInsideTheTable)
{
    const MoveCase c = GetParam();
    // The move is random, so each case runs twelve times. Show replaces the stored place, hence
    // the reset on every round, and clearing `problems` makes the warning count apply to one
    // round.
    for (int run = 0; run < 12; ++run)
    {
        SaveBoxLoader::Load().leadboardPlace = c.saved;
        problems.clear();
        board->SetRange(c.from, c.to)->Show();
        const int place = SaveBoxLoader::Load().leadboardPlace;
        EXPECT_GE(place, c.lowest) << "saved " << c.saved;
        EXPECT_LE(place, c.highest) << "saved " << c.saved;
        EXPECT_EQ(Count("outside 0..999"), c.warns ? 1 : 0) << "saved " << c.saved;
        board->Hide();
    }
}

// The bounds follow from the order of steps: bring the saved index into 0..999, push an index of
// 990 or more back by 100..200, add the move, keep the result in the table. So 990 becomes
// 790..890 and then 793..900 with a move of 3..10; 5000 is first cut to 999, becomes 799..899 and
// ends in 802..902; -40 is raised to 0 and ends at 3.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LeadboardMoveTest,
    testing::Values(MoveCase{24, 3, 10, 27, 34, false},     // a win from a new save
                    MoveCase{24, -10, -3, 14, 21, false},   // a loss
                    MoveCase{989, 3, 10, 992, 999, false},  // just below the top zone: may reach #1
                    MoveCase{990, 3, 10, 793, 900, false},  // top ten: pushed back 100..200 first
                    MoveCase{999, 10, 10, 809, 909, false}, // rank #1
                    MoveCase{2, -10, -3, 0, 0, false},      // the bottom end holds
                    MoveCase{0, -10, -3, 0, 0, false},
                    MoveCase{-40, 3, 3, 3, 3, true},        // a broken record is brought back
                    MoveCase{5000, 3, 3, 802, 902, true})); // into the table, with a warning

TEST_F(LeadboardTest, FloatingRowTravelsWhileTheListScrollsThenLandsInItsRow)
{
    SaveBoxLoader::Load().leadboardPlace = 100;
    board->SetRange(8, 8)->Show();
    LeadboardRow* floating = list->currentRow;
    // 0.25 s until the travel is set up, 0.25 s delay and 0.25 s pop, then 3 s of scrolling.
    Run(0.8f);
    EXPECT_TRUE(list->IsScrollTo());
    EXPECT_TRUE(floating->Active());
    EXPECT_TRUE(floating->sprUp->Object().ActiveSelf()) << "a rise shows the up arrow";
    EXPECT_FALSE(floating->sprDown->Object().ActiveSelf());
    const float start = list->ScrollY();
    // The scroll offset is 140 units per row and stops one row short of the place: index 100 gives
    // -140 * 99 = -13860. It falls as the index grows.
    EXPECT_NEAR(start, -140.0f * 99, 2) << "the scroll has just begun at the old place";
    // The real rows of the old and the new place are hidden under the floating one.
    ASSERT_NE(RowAt(100), nullptr);
    EXPECT_EQ(RowAt(100)->Alpha(), 0);

    Run(1.5f);
    // At 2.3 s the label must lie between the two ranks, 1000 - 100 = 900 and 1000 - 108 = 892,
    // and equal neither.
    const std::string mid = floating->lblPlace->text;
    EXPECT_TRUE(list->IsScrollTo());
    EXPECT_LT(list->ScrollY(), start) << "scrolling towards the higher place";
    EXPECT_GT(list->ScrollY(), -140.0f * 107);
    EXPECT_NE(mid, "#900");
    EXPECT_NE(mid, "#892");
    EXPECT_GE(std::stoi(mid.substr(1)), 892);
    EXPECT_LE(std::stoi(mid.substr(1)), 900);
    EXPECT_FALSE(board->View()->btnNext->Active()) << "Next waits for the end of the travel";

    Run(2.0f);
    EXPECT_FALSE(list->IsScrollTo());
    EXPECT_FLOAT_EQ(list->ScrollY(), -140.0f * 107);
    EXPECT_FALSE(floating->Active()) << "settled into the list";
    LeadboardRow* landed = RowAt(108);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->lblName->text, "YOU");
    EXPECT_EQ(landed->lblPlace->text, "#892");
    EXPECT_EQ(landed->Alpha(), 1);
    EXPECT_TRUE(board->View()->btnNext->Active());
}

TEST_F(LeadboardTest, RowsArePooledAndRefilledWhileTheListScrolls)
{
    // These callbacks replace the controller's, and the view is activated without Show, so no
    // travel moves the list and a row's text can be worked out from its index.
    list->OnQuantity = [] { return 1000; };
    list->OnRequestData = [](int aIndex) { return Row{"Bot" + std::to_string(aIndex), "flag_de", aIndex}; };
    board->View()->SetActive(true);
    list->UpdateContent();
    const float r = list->rowHeight;
    const float h = list->container->height;
    const std::size_t window = static_cast<std::size_t>((h + 2 * list->padding) / r) + 3;
    const auto check = [&](int aPlace)
    {
        // Every row in use is near the view and shows its own index's data.
        for (LeadboardRow* row : ActiveRows())
        {
            const float y = row->Position() + list->ScrollY();
            EXPECT_GT(y, -h - 2 * r) << "place " << aPlace << " row " << row->Index();
            EXPECT_LT(y, h + 2 * r) << "place " << aPlace << " row " << row->Index();
            EXPECT_EQ(row->lblName->text, "Bot" + std::to_string(row->Index()));
            EXPECT_EQ(row->lblPlace->text, "#" + std::to_string(1000 - row->Index()));
        }
        EXPECT_NE(RowAt(aPlace), nullptr) << "the row at the list's origin is shown, place " << aPlace;
    };
    // A steady scroll over 300 rows, a third of a row per frame, as the travel does.
    for (int step = 0; step <= 900; ++step)
    {
        list->SetPlace(0);
        list->SetPlace(step / 3);
        Step();
        if (step % 150 == 0)
            check(step / 3);
    }
    EXPECT_LE(list->Rows().size(), window) << "a handful of rows, reused";
    // A jump fills the new rows before the old ones are let go, so the pool may double once,
    // and jumping back and forth after that makes no new rows.
    for (int place : {900, 5, 999, 0})
    {
        list->SetPlace(place);
        Step();
        check(place);
    }
    const std::size_t afterJumps = list->Rows().size();
    EXPECT_LE(afterJumps, 2 * window);
    for (int place : {500, 3, 999, 40})
    {
        list->SetPlace(place);
        Step();
        check(place);
    }
    EXPECT_EQ(list->Rows().size(), afterJumps);
}

TEST_F(LeadboardTest, NextClosesTheBoardAndCallsBackOnceAQuarterSecondLater)
{
    int calls = 0;
    board->SetRange(3, 3)->OnNext([&] { ++calls; })->Show();
    // Next stays inactive until the travel ends, at about 3.75 s, so the taps wait for 4.5 s.
    Run(4.5f);
    UIButtonTrigger* next = board->View()->btnNext;
    ASSERT_TRUE(next->Active());
    Tap(next);
    Tap(next);
    Run(0.2f);
    EXPECT_EQ(calls, 0);
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    Run(0.5f);
    EXPECT_EQ(calls, 1) << "one-shot";
    EXPECT_FALSE(board->View()->Object().ActiveSelf()) << "a closed board takes no touches";
}

TEST_F(LeadboardTest, AMissingNameListGivesNumberedPlayersAndOneWarning)
{
    // The board from SetUp has already drawn its names and the loader keeps its generator, so both
    // must go before the empty NameData can take effect.
    menu->DestroyController<LeadboardController>();
    NameGeneratorLoader::Reset();
    Platform::Assets::Add(NameData::Path, std::make_shared<NameData>());
    problems.clear();
    board = menu->Create<LeadboardController>();
    EXPECT_EQ(board->Table()[0].name, "Player 1000");
    EXPECT_EQ(board->Table()[999].name, "Player 1");
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(Count("missing or empty"), 1);
}

TEST_F(LeadboardTest, FlagsFollowTheDeviceLanguage)
{
    const LeadboardView* view = board->View();
    EXPECT_EQ(view->GetFlagOf("German"), "flag_de");
    EXPECT_EQ(view->GetFlagOf("Japanese"), "flag_jp");
    for (const char* chinese : {"Chinese", "ChineseSimplified", "ChineseTraditional"})
        EXPECT_EQ(view->GetFlagOf(chinese), "flag_cn") << chinese;
    // Languages without a flag of their own fall back to flag_en; a view with no flags at all
    // returns an empty name.
    EXPECT_EQ(view->GetFlagOf("Italian"), "flag_en");
    EXPECT_EQ(view->GetFlagOf("Unknown"), "flag_en");
    LeadboardView empty;
    EXPECT_EQ(empty.GetFlagOf("German"), "");
    EXPECT_EQ(empty.GetRandomFlag(), "");
}

TEST_F(LeadboardTest, RemovingTheBoardMidTravelLeavesNothingRunning)
{
    int calls = 0;
    board->SetRange(3, 10)->OnNext([&] { ++calls; })->Show();
    // Removed first at 0.1 s, before the travel is set up at 0.25 s, and then at 1.5 s, in
    // mid-scroll. Each 5 s wait outlasts the whole travel, so a timer left behind would have run.
    Run(0.1f);
    menu->DestroyController<LeadboardController>();
    Run(5.0f);
    board = menu->Create<LeadboardController>();
    board->SetRange(3, 3)->OnNext([&] { ++calls; })->Show();
    Run(1.5f);
    menu->DestroyController<LeadboardController>();
    Run(5.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(menu->ContainsController<LeadboardController>());
}
