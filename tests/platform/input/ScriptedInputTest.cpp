/*
 * Plays scripted presses, moves, keys and axis overrides into Input and checks the state each
 * frame. A ScriptedInput is an input source: steps are added with a frame number, and once it is
 * attached, each BeginFrame feeds the steps that are due. Steps may be added before or after
 * attaching, even while the script is running. The frame number counts the frames the script has
 * been fed, starting at 0.
 */
#include "platform/input/ScriptedInput.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;

namespace
{
class ScriptedInputTest : public ::testing::Test
{
protected:
    // Input's state is shared by the whole process, so it is reset on both sides to keep touches
    // and keys from leaking between tests.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Returns no value for a missing touch, so that absence can be compared like any phase.
    static std::optional<TouchPhase> PhaseOf(int aFingerId)
    {
        const Touch* touch = Input::FindTouch(aFingerId);
        return touch != nullptr ? std::optional<TouchPhase>(touch->phase) : std::nullopt;
    }
};
} // namespace

TEST_F(ScriptedInputTest, DragPlaysPressMovesAndReleaseFrameByFrame)
{
    ScriptedInput script;
    // Starts at frame 1 with finger 2 and takes three moves: (60, 30) / 3 is (20, 10) per frame.
    // The press is frame 1, the moves are 2 to 4, and the release is frame 5.
    script.Drag(1, 2, {100, 100}, {160, 130}, 3);
    Input::AttachSource(script);

    struct Expected
    {
        std::optional<TouchPhase> phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Expected> frames = {
        {std::nullopt, {}, {}},
        {TouchPhase::Began, {100, 100}, {0, 0}},
        {TouchPhase::Moved, {120, 110}, {20, 10}},
        {TouchPhase::Moved, {140, 120}, {20, 10}},
        {TouchPhase::Moved, {160, 130}, {20, 10}},
        {TouchPhase::Ended, {160, 130}, {0, 0}},
        {std::nullopt, {}, {}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        Input::BeginFrame(0.016f);
        // Must be an ASSERT: the lines below read through FindTouch, which is null if the touch is
        // missing.
        ASSERT_EQ(PhaseOf(2), frames[i].phase) << "frame " << i;
        if (frames[i].phase)
        {
            EXPECT_EQ(Input::FindTouch(2)->position, frames[i].position) << "frame " << i;
            EXPECT_EQ(Input::FindTouch(2)->deltaPosition, frames[i].delta) << "frame " << i;
        }
    }
    EXPECT_TRUE(script.IsFinished());
    // Seven frames, 0 to 6, have been fed, so Frame() names the next one to come.
    EXPECT_EQ(script.Frame(), 7);
}

TEST_F(ScriptedInputTest, StepsOfOneFramePlayInTheOrderAdded)
{
    ScriptedInput script;
    // Added out of frame order; frame 0's release comes after its press because it was added later.
    script.Press(1, 0, {5, 5}).Press(0, 1, {1, 1}).Release(0, 1, {1, 1});
    Input::AttachSource(script);

    // Press and release of finger 1 are both fed here; Input holds the release back, so Ended
    // shows in the next frame.
    Input::BeginFrame(0.016f);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began) << "a tap within one frame shows its press first";
    EXPECT_EQ(PhaseOf(0), std::nullopt);
    Input::BeginFrame(0.016f);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
}

TEST_F(ScriptedInputTest, KeysAndAxisOverridesFollowTheTimeline)
{
    ScriptedInput script;
    script.Key(0, KeyCode::Space, true).Key(1, KeyCode::Space, false);
    script.Axis(0, "Vertical", 0.5f).ClearAxis(2, "Vertical");
    Input::AttachSource(script);

    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    // Nothing touches the axis in frame 1, so the override from frame 0 still holds. After it is
    // cleared in frame 2 no key drives the axis, and it reads 0.
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(ScriptedInputTest, StepAddedForAPastFramePlaysAtTheNextFrame)
{
    ScriptedInput script;
    Input::AttachSource(script);
    // Frames count even when the script has no steps for them.
    Input::BeginFrame(0.016f);
    Input::BeginFrame(0.016f);
    ASSERT_EQ(script.Frame(), 2);

    // A bot steering live: it adds its decision for the frame about to be fed, or a late one.
    script.Press(0, 0, {10, 20});
    Input::BeginFrame(0.016f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // Frame() is 3 by now, the frame about to be fed, so this step is on time, unlike the press
    // above, which was meant for frame 0.
    script.Move(script.Frame(), 0, {15, 20});
    Input::BeginFrame(0.016f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
}

TEST_F(ScriptedInputTest, ClearDropsWhatIsLeft)
{
    ScriptedInput script;
    script.Press(0, 0, {1, 1}).Release(5, 0, {1, 1});
    Input::AttachSource(script);
    Input::BeginFrame(0.016f);
    // Clear forgets the waiting release but does not undo the press already fed, so Input keeps
    // the touch.
    script.Clear();
    EXPECT_TRUE(script.IsFinished());
    // Six frames are enough to reach frame 5, where the dropped release would have ended the
    // touch.
    for (int i = 0; i < 6; ++i)
        Input::BeginFrame(0.016f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
}
