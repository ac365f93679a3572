#include "TweenFixture.h"

using Platform::Tween;
using Platform::TweenHandle;
using Platform::Tweens;

namespace
{
class TweenHandleTest : public TweenFixture
{
};
} // namespace

// The bug a raw pointer would have: a screen keeps its fade, the fade ends and its object is reused by
// another screen's tween, then the first screen "kills its fade" and stops the other one.
TEST_F(TweenHandleTest, StaleHandleDoesNotKillTheTweenThatReusedItsObject)
{
    RecordedFloat first, second;
    TweenHandle handle = FloatTo(first, 1.0f, 0.1f);
    EXPECT_TRUE(handle.IsActive());
    Tween* firstObject = handle.Get();
    Step(0.2f); // ends, and the sweep frees its object
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(handle.Get(), nullptr);

    Tween* reused = FloatTo(second, 1.0f, 1.0f);
    ASSERT_EQ(reused, firstObject) << "the ended tween's object is expected to be reused";
    handle.Kill(true);
    EXPECT_TRUE(reused->IsActive());
    EXPECT_TRUE(second.writes.empty());
}

TEST_F(TweenHandleTest, KillsItsOwnTweenAndIsInactiveFromItsCallbackOn)
{
    RecordedFloat property;
    TweenHandle handle;
    handle.Kill(); // empty: nothing to do
    bool activeInCallback = true;
    handle = FloatTo(property, 2.0f, 1.0f)->OnComplete([&] { activeInCallback = handle.IsActive(); });
    handle.Kill(true);
    EXPECT_FALSE(activeInCallback);
    EXPECT_EQ(property.value, 2.0f);
    EXPECT_FALSE(handle.IsActive());
}
