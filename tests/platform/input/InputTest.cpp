/*
 * Feeds touches, mouse, keys and axis overrides by hand and checks what Input reports back, frame
 * by frame. Input is one shared state reached through static calls: BeginFrame ages what the last
 * frame left and then lets attached sources feed, and Feed calls after it change the current
 * frame. The order of BeginFrame, feeds and reads is therefore part of what each test checks. The
 * fixture captures warnings, so tests can also count the complaints about bad arguments.
 */
#include "platform/input/Input.h"
#include "common/LogCapture.h"
#include "common/PlatformServices.h"
#include "platform/input/InputSource.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override {}

    // A missing touch fails the expectation and yields a default Touch, so the test reports the
    // failure and goes on instead of reading through null.
    static const Touch& TouchOf(int aFingerId)
    {
        const Touch* touch = Input::FindTouch(aFingerId);
        EXPECT_NE(touch, nullptr) << "no touch " << aFingerId;
        static const Touch none;
        return touch != nullptr ? *touch : none;
    }

    // Members are destroyed in reverse order, so the warning capture ends before the services
    // guard does.
    PlatformServicesGuard services;
    LogCapture warnings{LogCapture::Keep::Warnings};
};
} // namespace

TEST_F(InputTest, TouchGoesThroughItsPhasesOverFrames)
{
    Input::BeginFrame(0.016f);
    Input::FeedTouch(3, TouchPhase::Began, {100, 200});
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(0));

    // Nothing is fed here: BeginFrame alone turns Began into Stationary.
    Input::BeginFrame(0.016f);
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Stationary);

    Input::BeginFrame(0.016f);
    // The last position wins, and the delta is measured from where the touch stood when the frame
    // began: (120, 190) minus (100, 200) is (20, -10).
    Input::FeedTouch(3, TouchPhase::Moved, {110, 205});
    Input::FeedTouch(3, TouchPhase::Moved, {120, 190});
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(3).position, Vector2(120, 190));
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(20, -10)) << "moves of one frame add up";

    Input::BeginFrame(0.016f);
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Stationary);
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(0));

    Input::BeginFrame(0.016f);
    // A release carries a position of its own, and the step to it counts: 125 - 120 gives a delta
    // of 5 in x.
    Input::FeedTouch(3, TouchPhase::Ended, {125, 190});
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(5, 0));

    // An ended touch stays readable for the rest of its frame and is removed by the next
    // BeginFrame.
    Input::BeginFrame(0.016f);
    EXPECT_EQ(Input::FindTouch(3), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MovingInThePressFrameKeepsBeganAndMeasuresFromThePressPoint)
{
    Input::BeginFrame(0.016f);
    Input::FeedTouch(0, TouchPhase::Began, {50, 50});
    // Began must outlive the move, or a reader that looks for new presses would miss this one.
    // Position (58, 44) minus delta (8, -6) gives back the press point (50, 50).
    Input::FeedTouch(0, TouchPhase::Moved, {58, 44});
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(0).position - TouchOf(0).deltaPosition, Vector2(50, 50));
}

TEST_F(InputTest, QuickTapWithinOneFrameShowsBeganThenEnded)
{
    Input::BeginFrame(0.016f);
    Input::FeedTouch(1, TouchPhase::Began, {10, 10});
    // One touch can show only one phase per frame, so the release waits: its position applies at
    // once, Ended shows in the next frame, and the touch goes one frame after that.
    Input::FeedTouch(1, TouchPhase::Ended, {12, 10});
    EXPECT_EQ(TouchOf(1).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(1).position, Vector2(12, 10));

    Input::BeginFrame(0.016f);
    EXPECT_EQ(TouchOf(1).phase, TouchPhase::Ended);

    Input::BeginFrame(0.016f);
    EXPECT_EQ(Input::FindTouch(1), nullptr);
}

TEST_F(InputTest, LiftAndPressAgainWithinOneFrameShowsTheNewPressNextFrame)
{
    Input::BeginFrame(0.016f);
    Input::FeedTouch(0, TouchPhase::Began, {10, 10});
    Input::BeginFrame(0.016f);
    // Both touches use id 0, so the new press has to wait until the ended one has been seen. The
    // move is folded into the waiting press, which is why it later begins at (305, 400) and not at
    // (300, 400).
    Input::FeedTouch(0, TouchPhase::Ended, {10, 10});
    Input::FeedTouch(0, TouchPhase::Began, {300, 400});
    Input::FeedTouch(0, TouchPhase::Moved, {305, 400});
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(0).position, Vector2(10, 10));

    Input::BeginFrame(0.016f);
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(0).position, Vector2(305, 400));
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, MultiTouchKeepsIdsApartAndInPressOrder)
{
    Input::BeginFrame(0.016f);
    // The higher id is pressed first, so the indexes below can only come from press order, not
    // from sorting by id.
    Input::FeedTouch(5, TouchPhase::Began, {1, 1});
    Input::FeedTouch(2, TouchPhase::Began, {2, 2});
    Input::BeginFrame(0.016f);
    Input::FeedTouch(2, TouchPhase::Moved, {3, 2});
    Input::FeedTouch(5, TouchPhase::Ended, {1, 1});

    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

    // Dropping the ended touch shifts the rest down: finger 2 moves from index 1 to index 0. Only
    // the fingerId identifies a touch across frames.
    Input::BeginFrame(0.016f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, EventsForUnknownIdsAndOutOfRangeIndexesChangeNothing)
{
    Input::BeginFrame(0.016f);
    // Without a Began there is no touch to change, and the events are dropped without a warning:
    // the single one counted below comes from GetTouch.
    Input::FeedTouch(7, TouchPhase::Moved, {1, 1});
    Input::FeedTouch(7, TouchPhase::Ended, {1, 1});
    EXPECT_EQ(Input::TouchCount(), 0);

    const Touch outside = Input::GetTouch(4);
    EXPECT_EQ(outside.fingerId, -1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("touch index 4"), std::string::npos) << warnings[0];
}

TEST_F(InputTest, SecondPressOfAHeldIdCountsAsAMove)
{
    Input::BeginFrame(0.016f);
    Input::FeedTouch(0, TouchPhase::Began, {10, 10});
    Input::BeginFrame(0.016f);
    // The id is still held, so no second touch appears and no new Began is shown; the position
    // change of 14 - 10 becomes the delta.
    Input::FeedTouch(0, TouchPhase::Began, {14, 10});
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0).deltaPosition, Vector2(4, 0));
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZero)
{
    Input::BeginFrame(0.016f);
    Input::FeedMouseMove({40, 60});
    EXPECT_EQ(Input::TouchCount(), 0) << "hovering is no touch";
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 60));

    // One button event sets the button's down edge and its held state, and starts touch 0 at the
    // same position.
    Input::FeedMouseButton(0, true, {40, 60});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Began);

    // BeginFrame clears the down edge but not the held state, so the move that follows drags touch
    // 0: (45, 50) minus (40, 60) is (5, -10).
    Input::BeginFrame(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::FeedMouseMove({45, 50});
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0).deltaPosition, Vector2(5, -10));

    Input::BeginFrame(0.016f);
    // No move is fed before the release; touch 0 takes its last position from the button event
    // itself.
    Input::FeedMouseButton(0, false, {47, 50});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(0).position, Vector2(47, 50));

    Input::BeginFrame(0.016f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OtherMouseButtonsMakeNoTouch)
{
    Input::BeginFrame(0.016f);
    // Button 1 is tracked without a touch. Button 9 is outside the tracked range, so it is ignored
    // and reads as not held.
    Input::FeedMouseButton(1, true, {5, 5});
    Input::FeedMouseButton(9, true, {5, 5});
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeyEdgesLastOneFrame)
{
    Input::BeginFrame(0.016f);
    Input::FeedKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::BeginFrame(0.016f);
    // A down edge needs a key that was up before, so repeats from a held key leave only the held
    // state.
    Input::FeedKey(KeyCode::Escape, true); // auto-repeat
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::BeginFrame(0.016f);
    Input::FeedKey(KeyCode::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    Input::BeginFrame(0.016f);
    // Both edges are kept side by side while the held state ends up false. Code that polls GetKey
    // alone would not see such a tap.
    Input::FeedKey(KeyCode::Backquote, true);
    Input::FeedKey(KeyCode::Backquote, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backquote)) << "a press within one frame is not lost";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backquote));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backquote));
}

namespace
{
// One frame of the smoothing table: keys held during the frame, its length, the expected axis.
struct AxisFrame
{
    std::vector<KeyCode> held;
    // Frame length in seconds; at three units per second a frame of 0.1 moves the axis by 0.3.
    float dt;
    float expected;
};

// Plays the rows as consecutive frames and reads the axis once in each, after all keys are fed, so
// the step sees the final key state of the frame. The tolerance allows for float error from the
// repeated steps.
void RunAxisFrames(const std::vector<AxisFrame>& aFrames, const char* aAxis)
{
    std::vector<KeyCode> previous;
    for (std::size_t i = 0; i < aFrames.size(); ++i)
    {
        Input::BeginFrame(aFrames[i].dt);
        // Releases must come before presses: a key held in both rows is lifted and pressed again,
        // and the other order would leave it up.
        for (KeyCode key : previous)
            Input::FeedKey(key, false);
        for (KeyCode key : aFrames[i].held)
            Input::FeedKey(key, true);
        previous = aFrames[i].held;
        EXPECT_NEAR(Input::GetAxis(aAxis), aFrames[i].expected, 1e-5f) << aAxis << " frame " << i;
    }
}
} // namespace

TEST_F(InputTest, HorizontalAxisRisesAndFallsAtThreeUnitsPerSecond)
{
    using K = KeyCode;
    // The fourth step would reach 1.2 and is clamped to 1. On the way back 0.1 - 0.3 would be -0.2
    // and stops at 0. The last row is 0.05 seconds at three units per second, in the negative
    // direction.
    RunAxisFrames({{{K::RightArrow}, 0.1f, 0.3f},
                   {{K::RightArrow}, 0.1f, 0.6f},
                   {{K::RightArrow}, 0.1f, 0.9f},
                   {{K::RightArrow}, 0.1f, 1.0f}, // clamped at the held direction
                   {{K::RightArrow}, 0.5f, 1.0f},
                   {{}, 0.1f, 0.7f}, // released: gravity pulls back
                   {{}, 0.1f, 0.4f},
                   {{}, 0.1f, 0.1f},
                   {{}, 0.1f, 0.0f}, // and stops at rest, not below
                   {{K::A}, 0.05f, -0.15f}},
                  "Horizontal");
}

TEST_F(InputTest, ReversingSnapsToZeroBeforeMovingTheOtherWay)
{
    using K = KeyCode;
    // Without the snap the second frame would read 0.6 - 0.3 = 0.3. Going from DownArrow to S is
    // no reversal, as both drive the negative side, so the value runs on to -0.6.
    RunAxisFrames({{{K::W}, 0.2f, 0.6f},
                   {{K::DownArrow}, 0.1f, -0.3f}, // from 0, not from 0.6
                   {{K::S}, 0.1f, -0.6f}},
                  "Vertical");
}

TEST_F(InputTest, AxisCountsAKeyPressedInTheSameFrameAndFramesNobodyRead)
{
    Input::BeginFrame(0.1f);
    // The key arrives after BeginFrame but counts for the whole frame. Three frames of 0.3 make
    // 0.9, including the two that were not read; another step on the second read would show as 1.
    Input::FeedKey(KeyCode::D, true);
    Input::BeginFrame(0.1f); // nobody read the axis in the first frame
    Input::BeginFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f)
        << "a second read in the frame does not step again";
}

TEST_F(InputTest, RawAxisIsTheKeysOnly)
{
    Input::BeginFrame(0.01f);
    // The raw reading jumps to -1 at once, where smoothing would have covered only 0.03 in a frame
    // this short.
    Input::FeedKey(KeyCode::LeftArrow, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Input::FeedKey(KeyCode::D, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "both directions cancel";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, OverrideReplacesBothAxisReadingsUntilCleared)
{
    Input::BeginFrame(0.1f);
    Input::FeedKey(KeyCode::RightArrow, true);
    // The override wins over the held key, which pulls the other way, and it replaces the raw
    // reading as well as the smoothed one.
    Input::SetAxisOverride("Horizontal", -2.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "clamped to the axis range";
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    Input::BeginFrame(0.1f);
    Input::SetAxisOverride("Horizontal", 0.25f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    // The right arrow was held for two frames of 0.1, so the smoothed value is 0.3 + 0.3 = 0.6,
    // untouched by the overrides of -1 and 0.25.
    Input::ClearAxisOverride("Horizontal");
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f) << "the keyboard smoothing went on underneath";
}

TEST_F(InputTest, UnknownAxisWarnsOnceAndReadsZero)
{
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    // Overriding an unknown name does not create an axis. All four calls name 'Jump', yet only one
    // warning is logged, so a read in every frame cannot flood the log.
    Input::SetAxisOverride("Jump", 1);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Jump'"), std::string::npos) << warnings[0];
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndLiftsKeys)
{
    Input::BeginFrame(0.016f);
    Input::FeedMouseButton(0, true, {1, 1});
    Input::FeedTouch(4, TouchPhase::Began, {2, 2});
    Input::FeedKey(KeyCode::W, true);
    // The new frame ends the press edges first, so ReleaseAll meets touches and keys that are
    // simply held.
    Input::BeginFrame(0.016f);
    Input::ReleaseAll();

    // Canceled instead of Ended lets readers tell a forced release from a real lift. It lasts one
    // frame, as Ended does, while keys get an ordinary up edge.
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(TouchOf(4).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

    Input::BeginFrame(0.016f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ScreenSizeRefusesNonPositiveValues)
{
    EXPECT_EQ(Input::ScreenWidth(), 414);
    EXPECT_EQ(Input::ScreenHeight(), 896);
    Input::SetScreenSize(1080, 2340);
    // The pair is refused as a whole: 500 would be a valid height, but the height stays 2340.
    Input::SetScreenSize(0, 500);
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    EXPECT_EQ(Input::ScreenHeight(), 2340);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("0 x 500"), std::string::npos) << warnings[0];
}

namespace
{
// Notes its id in a log shared by several sources, so the log shows who was fed and in which
// order. It does not own the log, which must outlive it; the tests declare the log first for that
// reason.
class RecordingSource : public InputSource
{
public:
    explicit RecordingSource(std::vector<int>& aLog, int aId) : _log(&aLog), _id(aId) {}
    void Feed() override
    {
        _log->push_back(_id);
        if (onFeed)
            onFeed();
    }
    // Optional hook that runs inside BeginFrame, after the id is logged; left empty, the source
    // only logs.
    std::function<void()> onFeed;

private:
    std::vector<int>* _log;
    int _id;
};
} // namespace

TEST_F(InputTest, SourcesFeedAfterThePhasesAdvanceInAttachOrder)
{
    std::vector<int> log;
    RecordingSource first(log, 1);
    RecordingSource second(log, 2);
    first.onFeed = []
    {
        // Phases have advanced already: the touch fed last frame is stationary here.
        const Touch* touch = Input::FindTouch(0);
        // ASSERT returns from this lambda only; the test body goes on.
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->phase, TouchPhase::Stationary);
    };
    Input::AttachSource(first);
    Input::AttachSource(second);
    Input::AttachSource(first); // no double feed

    // Fed before BeginFrame, so by the time the first source is called the touch has already aged
    // from Began to Stationary.
    Input::FeedTouch(0, TouchPhase::Began, {1, 1});
    Input::BeginFrame(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    // One detach is enough although the source was attached twice, because the second attach added
    // nothing.
    Input::DetachSource(first);
    Input::BeginFrame(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
}

TEST_F(InputTest, DestroyedSourceDetachesItself)
{
    std::vector<int> log;
    {
        // The source dies while still attached. If it stayed in the list, the next BeginFrame
        // would call a destroyed object.
        RecordingSource source(log, 1);
        Input::AttachSource(source);
        Input::BeginFrame(0.016f);
    }
    Input::BeginFrame(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(InputTest, SourceDetachingAnotherDuringFeedStopsItsFeed)
{
    std::vector<int> log;
    auto second = std::make_unique<RecordingSource>(log, 2);
    RecordingSource first(log, 1);
    // Destroys the second source while BeginFrame is still going through the list, so the loop
    // must cope with entries that vanish ahead of it. The log stays at 1, as the second one is
    // never reached.
    first.onFeed = [&second] { second.reset(); };
    Input::AttachSource(first);
    Input::AttachSource(*second);
    Input::BeginFrame(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1}));
}
