/*
 * Samples a one-second scale tween from 1 to 2 at chosen times and checks the resulting scale for
 * each style.
 */
#include "UiFixture.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UiTweenScale.h"

using namespace Platform;
using UiTest::UiFixture;

namespace
{
class UiTweenScaleTest : public UiFixture
{
};
} // namespace

TEST_F(UiTweenScaleTest, StylesRunOnceLoopOrPingPong)
{
    struct Case
    {
        UiTweenStyle style;
        float at;
        float scale;
    };
    // Past the end, Once holds 2, Loop wraps 1.25 to 0.25, and PingPong runs back, so 1.25 gives
    // 0.75 of the way. At 2.5 PingPong is halfway forward again.
    const Case cases[] = {{UiTweenStyle::Once, 0.5f, 1.5f},     {UiTweenStyle::Once, 3.0f, 2.0f},
                          {UiTweenStyle::Loop, 1.25f, 1.25f},   {UiTweenStyle::PingPong, 1.25f, 1.75f},
                          {UiTweenStyle::PingPong, 2.5f, 1.5f}, {UiTweenStyle::Once, 0.1f, 1.0f}};
    for (const Case& c : cases)
    {
        SceneObject* object = world.CreateObject("Pulse", rootObject);
        auto* tween = object->AddComponent<UiTweenScale>();
        tween->from = {1, 1, 1};
        tween->to = {2, 2, 2};
        tween->duration = 1;
        // Only the 0.1 case has a delay; it is sampled before the 0.2 are over, so the scale is
        // still 1.
        tween->delay = c.at == 0.1f ? 0.2f : 0;
        tween->style = c.style;
        tween->ResetToBeginning();
        tween->Sample(c.at);
        EXPECT_NEAR(object->GetTransform().LocalScale().x, c.scale, 1e-5)
            << static_cast<int>(c.style) << " at " << c.at;
    }
}
