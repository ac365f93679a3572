// Recording what reaches Input and playing it back: the replayed frames must see the very input
// the recorded ones saw, and live input must not leak into a replay.
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ReplayInput.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
// What a frame shows to the game.
std::string Snapshot()
{
    std::string text = std::to_string(Input::ScreenWidth()) + "x" + std::to_string(Input::ScreenHeight());
    for (const Touch& touch : Input::Touches())
        text += " t" + std::to_string(touch.fingerId) + ":" + std::to_string(static_cast<int>(touch.phase)) +
                "@" + std::to_string(static_cast<int>(touch.position.x)) + "," +
                std::to_string(static_cast<int>(touch.position.y));
    text += Input::GetKey(KeyCode::Space) ? " space" : "";
    text += Input::GetMouseButton(0) ? " mouse" : "";
    text += " h" + std::to_string(Input::GetAxisRaw("Horizontal"));
    return text;
}

class InputRecordingTest : public ::testing::Test
{
protected:
    InputRecordingTest() { Input::Reset(); }
    ~InputRecordingTest() override { Input::Reset(); }
};

// A session with a scripted source and "pump" input between frames, as the window feeds it.
std::vector<std::string> PlayLive(ScriptedInput& aScript, int aFrames)
{
    std::vector<std::string> frames;
    Input::AttachSource(aScript);
    for (int frame = 0; frame < aFrames; ++frame)
    {
        Input::BeginFrame(1.0f / 60.0f);
        if (frame == 2)
            Input::FeedMouseButton(0, true, {30, 40}); // touch 0 follows the left button
        if (frame == 3)
            Input::FeedMouseMove({35, 45});
        if (frame == 4)
        {
            Input::FeedMouseButton(0, false, {35, 45});
            Input::FeedKey(KeyCode::Space, true);
        }
        if (frame == 5)
            Input::SetScreenSize(1170, 2532);
        frames.push_back(Snapshot());
    }
    Input::DetachSource(aScript);
    return frames;
}

TEST_F(InputRecordingTest, AReplayShowsEveryFrameAsItWasRecorded)
{
    ScriptedInput script;
    script.Drag(1, 5, {200, 300}, {260, 300}, 3).Axis(2, "Horizontal", 1).ClearAxis(4, "Horizontal");
    std::vector<InputEvent> log;
    Input::StartRecording(log);
    const std::vector<std::string> live = PlayLive(script, 8);
    Input::StopRecording();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, InputEvent::Kind::ScreenSize) << "the screen the session started on";
    // The mouse button's own touch is no event of its own: replaying the button makes it again.
    int touchZero = 0;
    for (const InputEvent& event : log)
        touchZero += event.kind == InputEvent::Kind::Touch && event.id == 0 ? 1 : 0;
    EXPECT_EQ(touchZero, 0);

    Input::Reset();
    ReplayInput replay(log);
    replay.Attach();
    std::vector<std::string> replayed;
    for (int frame = 0; frame < 8; ++frame)
    {
        Input::BeginFrame(1.0f / 60.0f);
        // The window keeps pumping during a replay; none of it may reach the game.
        Input::FeedTouch(9, TouchPhase::Began, {1, 1});
        Input::FeedKey(KeyCode::Escape, true);
        Input::SetScreenSize(640, 480);
        replayed.push_back(Snapshot());
    }
    EXPECT_TRUE(replay.IsFinished());
    EXPECT_EQ(replayed, live);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    replay.Detach();
    Input::FeedKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "live input is back once the replay lets go";
}

TEST_F(InputRecordingTest, EventsAreStampedWithTheFrameTheyCameIn)
{
    std::vector<InputEvent> log;
    Input::StartRecording(log);
    Input::FeedKey(KeyCode::Space, true); // before the first frame: frame 0
    Input::BeginFrame(0.016f);
    Input::FeedKey(KeyCode::Space, false); // frame 0 too
    Input::BeginFrame(0.016f);
    Input::BeginFrame(0.016f);
    Input::FeedTouch(3, TouchPhase::Began, {5, 6});
    Input::StopRecording();
    Input::FeedKey(KeyCode::Space, true); // after the recording: not in it
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].frame, 0);
    EXPECT_EQ(log[2].frame, 0);
    EXPECT_EQ(log[3].frame, 2);
    EXPECT_EQ(log[3].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(log[3].position, Vector2(5, 6));
}
} // namespace
