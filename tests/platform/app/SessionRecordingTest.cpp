// The --record file: what goes in comes back out, and a file that is wrong says what is wrong.
#include "platform/app/SessionRecording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Platform;

namespace
{
// Gives each test a folder of its own in the system's temporary directory. The destructor also
// runs after a failed ASSERT, so nothing stays behind.
class SessionRecordingTest : public ::testing::Test
{
protected:
    SessionRecordingTest()
        : _folder(std::filesystem::temp_directory_path() /
                  ("verdalune_recording_" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(_folder);
    }
    ~SessionRecordingTest() override { std::filesystem::remove_all(_folder); }

    std::string PathOf(const std::string& aName) const { return (_folder / aName).string(); }
    // Returns the full path so that the result can go straight into Load. The temporary stream is
    // closed at the end of its statement, so the text is complete by then.
    std::string Write(const std::string& aName, const std::string& aText) const
    {
        std::ofstream(PathOf(aName)) << aText;
        return PathOf(aName);
    }

private:
    std::filesystem::path _folder;
};

TEST_F(SessionRecordingTest, EverythingWrittenReadsBackTheSame)
{
    SessionRecording recording;
    // Larger than 2147483647, the biggest signed 32-bit number, so a seed that passes through an
    // int on the way would not come back.
    recording.seed = 4000000000u;
    // 1/60 has no exact binary form. The file must carry enough digits to restore the same float,
    // which the test compares with plain equality.
    recording.frameTime = 1.0f / 60.0f;
    recording.frames = 1234;
    recording.level = "Level02";
    recording.levelNumber = 0;
    // One value of each sort: a whole number, a fraction, and a text whose quotes have to be
    // escaped in JSON.
    recording.startRecord = {{"coins", 120}, {"volume", 0.3f}, {"name", std::string("a \"b\"")}};
    InputEvent touch;
    touch.frame = 3;
    touch.kind = InputEvent::Kind::Touch;
    touch.id = 5;
    touch.phase = TouchPhase::Moved;
    touch.position = {207.123456f, 180.5f};
    InputEvent key;
    // The same frame as the touch before it. Events of one frame are allowed, and their order must
    // survive.
    key.frame = 3;
    key.kind = InputEvent::Kind::Key;
    key.key = KeyCode::Escape;
    key.down = true;
    InputEvent size;
    size.frame = 9;
    size.kind = InputEvent::Kind::ScreenSize;
    size.width = 1170;
    size.height = 2532;
    InputEvent axis;
    axis.frame = 10;
    axis.kind = InputEvent::Kind::Axis;
    axis.axis = "Horizontal";
    axis.value = -0.25f;
    InputEvent button;
    button.frame = 11;
    button.kind = InputEvent::Kind::MouseButton;
    button.id = 0;
    button.down = true;
    button.position = {1, 2};
    InputEvent release;
    release.frame = 12;
    release.kind = InputEvent::Kind::ReleaseAll;
    // The frames run 3, 3, 9, 10, 11, 12. They may repeat but not fall, since Load refuses a list
    // that goes back.
    recording.events = {touch, key, size, axis, button, release};

    std::string error;
    ASSERT_TRUE(recording.Save(PathOf("session.json"), error)) << error;
    const std::optional<SessionRecording> loaded = SessionRecording::Load(PathOf("session.json"), error);
    // Stops the test here if nothing was loaded; the lines below would otherwise read an empty
    // optional.
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->seed, recording.seed);
    EXPECT_EQ(loaded->frameTime, recording.frameTime) << "bit for bit: a replay steps the same frames";
    EXPECT_EQ(loaded->frames, 1234);
    EXPECT_EQ(loaded->level, "Level02");
    EXPECT_EQ(loaded->startRecord, recording.startRecord) << "ints stay ints, floats floats";
    // Compares the lists in order, element by element.
    EXPECT_EQ(loaded->events, recording.events);
}

TEST_F(SessionRecordingTest, ABadFileIsRefusedWithWhatIsWrong)
{
    // The fields of a valid file without the outer braces and without "events". A case wraps it in
    // braces and adds its own events, so that these are the only thing wrong.
    const std::string good = R"("version": 1, "seed": 7, "frameTime": 0.016, "frames": 10, "level": "",
        "levelNumber": 0, "startRecord": {})";
    struct Case
    {
        std::string text; // empty: no file at all
        std::string message;
    };
    // The version 2 text also lacks a seed and a frame time, yet the message must be about the
    // version. In the out-of-order case frame 2 follows frame 4, and the message names both
    // numbers.
    const std::vector<Case> cases = {
        {"", "can't be opened (missing or unreadable)"},
        {"{\"version\": 1,", "is not JSON"},
        {"[1, 2]", "does not read: it is not a JSON object"},
        {"{" + good + "}", "does not read: it has no \"events\""},
        {R"({"version": 2, "events": []})", "its version is 2; this game reads version 1"},
        {"{" + good + R"(, "events": {}})", "\"events\" is {}, not a list"},
        {"{" + good + R"(, "events": [["jump", 1]]})", "events[0]: there is no event kind \"jump\""},
        {"{" + good + R"(, "events": [["touch", 1, 5, "began", 1]]})", "events[0] lacks its y"},
        {"{" + good + R"(, "events": [["touch", 1, 5, "pressed", 1, 2]]})",
         "there is no touch phase \"pressed\""},
        {"{" + good + R"(, "events": [["key", 1, 999, true]]})", "events[0]: there is no key 999"},
        {"{" + good + R"(, "events": [["key", 4, 1, true], ["key", 2, 1, false]]})",
         "events[1] is in frame 2, before the one ahead of it (4)"},
        {"{" + good + R"(, "events": [["screen", 0, 0, 896]]})", "a screen size must be positive"},
        {"{" + good + R"(, "events": [["move", 0, "x", 1]]})", "events[0]: its x is \"x\", not a number"},
        {R"({"version": 1, "seed": -7, "events": []})", "\"seed\" is -7, not a whole number from 0"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        // No case writes missing.json and the folder is new, so that path leads nowhere. The other
        // cases get the names bad1, bad2 and so on from their index.
        const std::string path =
            c.text.empty() ? PathOf("missing.json") : Write("bad" + std::to_string(i), c.text);
        std::string error;
        EXPECT_FALSE(SessionRecording::Load(path, error)) << c.text;
        // The message must quote the path as well as the reason, so a user can tell which file was
        // refused.
        EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
}
} // namespace
