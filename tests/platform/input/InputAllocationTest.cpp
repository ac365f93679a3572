// A frame start with sources attached and a touch held allocates nothing once warm.
#include "tests/common/CountingAllocator.h"

#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(InputAllocation, FrameStartsWithAHeldTouchAllocateNothingOnceWarm)
{
    Input::Reset();
    ScriptedInput finger;
    ScriptedInput keys;
    Input::AttachSource(finger);
    Input::AttachSource(keys);
    finger.Press(0, 3, {100, 100});
    const auto frames = [&](int aCount)
    {
        for (int frame = 0; frame < aCount; ++frame)
        {
            // x cycles through 100 to 149 and the key flips each frame, so every frame brings both
            // sources' events.
            finger.Move(finger.Frame(), 3, {100.0f + static_cast<float>(frame % 50), 100});
            keys.Key(keys.Frame(), KeyCode::W, frame % 2 == 0);
            Input::BeginFrame(1.0f / 60.0f);
        }
    };
    // Lets buffers reach their working size before counting starts.
    frames(30);
    const long before = CountingAllocator::allocations;
    frames(300);
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    // Proves the touch was really held, so the zero above was measured with input flowing.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].fingerId, 3);
    // Both sources are locals, so Input is reset while they still exist.
    Input::Reset();
}
