/*
 * Checks how a stroke is sorted by side and corner, how touches and logged errors open the debug
 * console, and how a console command changes the save. Stroke detection is tested on plain values,
 * while the helper is driven through the shared Input state: each simulated frame begins, receives
 * its touches and is then read by UpdateTouchInput. The console is a single shared instance, so
 * the fixture hides it before and after a test, and a listener on the helper records each change
 * of visibility.
 */
#include "game/services/ConsoleHelper.h"
#include "ServicesFixture.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/services/commands/MoneyCommand.h"
#include "platform/console/ConsoleCommand.h"
#include "platform/console/DebugConsole.h"
#include "platform/input/Input.h"

using Platform::DebugConsole;
using Platform::Input;
using Platform::TouchPhase;
using Platform::Vector2;
using Verdalune::ConsoleHelper;
using Verdalune::SwipeCorner;
using Verdalune::SwipeData;
using Verdalune::SwipeSide;

TEST(SwipeDataTest, ASwipeLongerThanTheMinimumGetsItsSideAndCorner)
{
    // The side follows the longer axis, with y growing upwards. The corner is where the stroke
    // starts as seen from its end: from (100, 300) to (110, 100) it falls 200 and drifts 10, so
    // the side is Down, and the start lies left of and above the end, so the corner is LeftUp.
    const struct
    {
        Vector2 start, end;
        bool swiped;
        SwipeSide side;
        SwipeCorner corner;
    } cases[] = {
        {{100, 100}, {105, 105}, false, SwipeSide::None, SwipeCorner::None},
        {{100, 100}, {110, 100}, false, SwipeSide::None, SwipeCorner::None}, // exactly the minimum
        {{100, 300}, {110, 100}, true, SwipeSide::Down, SwipeCorner::LeftUp},
        {{100, 100}, {90, 300}, true, SwipeSide::Up, SwipeCorner::RightDown},
        {{300, 100}, {100, 120}, true, SwipeSide::Left, SwipeCorner::RightDown},
        {{100, 100}, {300, 80}, true, SwipeSide::Right, SwipeCorner::LeftUp},
        {{300, 300}, {100, 100}, true, SwipeSide::Left, SwipeCorner::RightUp},
        {{100, 100}, {300, 300}, true, SwipeSide::Right, SwipeCorner::LeftDown}, // a tie goes sideways
    };
    for (const auto& c : cases)
    {
        SwipeData swipe;
        swipe.startPosition = c.start;
        swipe.endPosition = c.end;
        swipe.side = SwipeSide::Right; // left over from an earlier stroke
        EXPECT_EQ(swipe.DetectSwipe(10), c.swiped)
            << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
        EXPECT_EQ(swipe.isSwiped, c.swiped);
        EXPECT_EQ(swipe.side, c.side) << c.end.x << "," << c.end.y;
        EXPECT_EQ(swipe.corner, c.corner) << c.end.x << "," << c.end.y;
    }
    SwipeData swipe{{0, 0}, {3, -4}};
    EXPECT_FLOAT_EQ(swipe.HorizontalDistance(), 3);
    // Distances carry no sign: going from 0 to -4 gives 4.
    EXPECT_FLOAT_EQ(swipe.VerticalDistance(), 4);
}

namespace
{
class ConsoleHelperTest : public ServicesFixture
{
protected:
    ConsoleHelperTest()
    {
        DebugConsole::Instance().Hide();
        helper = world.CreateObject("Console")->AddComponent<ConsoleHelper>();
        // Added after the console is hidden, so toggles holds only what the test itself causes.
        helper->EventToggleConsole.Add([this](bool aVisible) { toggles.push_back(aVisible); });
    }
    ~ConsoleHelperTest() override { DebugConsole::Instance().Hide(); }

    // aFingers fingers go down, move aDy pixels vertically and lift, one frame per step.
    void Swipe(int aFingers, float aDy)
    {
        // With aDy = -300 the fingers start at y 800, move to 650 in phase 1 and lift at 500 in
        // phase 2.
        for (int phase = 0; phase < 3; ++phase)
        {
            Input::BeginFrame(1.0f / 60);
            for (int f = 0; f < aFingers; ++f)
            {
                // Each finger keeps its id f through all phases, so its three events form one
                // stroke; the fingers start at x 100, 160 and 220.
                const Vector2 start{100.0f + 60 * f, 800};
                if (phase == 0)
                    Input::FeedTouch(f, TouchPhase::Began, start);
                else
                    Input::FeedTouch(f, phase == 1 ? TouchPhase::Moved : TouchPhase::Ended,
                                     start + Vector2{0, aDy * static_cast<float>(phase) / 2});
            }
            helper->UpdateTouchInput();
        }
    }

    ConsoleHelper* helper = nullptr;
    std::vector<bool> toggles;
};
} // namespace

TEST_F(ConsoleHelperTest, ThreeFingersDownOpenAndUpCloseTheConsole)
{
    Swipe(2, -300);
    EXPECT_FALSE(DebugConsole::Instance().IsVisible()) << "two fingers are not enough";
    Swipe(3, -300);
    EXPECT_TRUE(DebugConsole::Instance().IsVisible());
    Swipe(3, 300);
    EXPECT_FALSE(DebugConsole::Instance().IsVisible());
    // The list has no entry for the stroke with two fingers, so that one did not even toggle
    // briefly.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(ConsoleHelperTest, AnErrorOpensTheConsoleAndAWarningDoesNot)
{
    // The warning has to come first, since a console already opened by the error would hide its
    // effect.
    Platform::EngineLog::Warning("[Test] a warning");
    EXPECT_FALSE(DebugConsole::Instance().IsVisible());
    Platform::EngineLog::Error("[Test] an error");
    EXPECT_TRUE(DebugConsole::Instance().IsVisible());
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
}

TEST_F(ConsoleHelperTest, TheMoneyCommandAddsCoinsWithoutWritingTheSave)
{
    Verdalune::SaveBoxLoader::Reset();
    // box refers to the shared save box, so the command adds to these 250 coins. The Reset at the
    // end keeps them from later tests.
    Verdalune::SaveBox& box = Verdalune::SaveBoxLoader::Load();
    box.coins = 250;
    ASSERT_TRUE(Platform::ConsoleCommands::Execute("Test/Money"));
    EXPECT_EQ(Verdalune::SaveBoxLoader::Load().coins, 250 + Verdalune::MoneyCommand::Amount);
    EXPECT_FALSE(Platform::Prefs::Current().HasKey("coins"))
        << "the coins reach the store with the next save";
    Verdalune::SaveBoxLoader::Reset();
}
