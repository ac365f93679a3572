/*
 * Checks in which order FrameHooks::Run calls the hooks of one stage, what happens when a hook
 * adds or removes others during the run, and that a throwing hook doesn't stop the rest. The tests
 * note the calls in local variables and compare them after Run.
 */
#include "AppTestSupport.h"
#include "common/LogCapture.h"

using namespace Platform;
using namespace AppTest;

namespace
{
class FrameHooksTest : public AppFixture
{
};
} // namespace

TEST_F(FrameHooksTest, RunByOrderThenByArrival)
{
    std::vector<std::string> ran;
    FrameHooks::Add(FrameStage::Advance, [&ran] { ran.push_back("b0"); });
    // A smaller order runs earlier: -5 overtakes b0, which was added first without an order. b0
    // and c0 tie and keep the order they were added in.
    FrameHooks::Add(
        FrameStage::Advance, [&ran] { ran.push_back("a-5"); }, -5);
    FrameHooks::Add(FrameStage::Advance, [&ran] { ran.push_back("c0"); });
    FrameHooks::Add(
        FrameStage::Advance, [&ran] { ran.push_back("d10"); }, 10);
    FrameHooks::Add(FrameStage::Render, [&ran] { ran.push_back("other stage"); });
    FrameHooks::Run(FrameStage::Advance);
    EXPECT_EQ(ran, (std::vector<std::string>{"a-5", "b0", "c0", "d10"}));
}

TEST_F(FrameHooksTest, ChangesDuringARunTakeEffectSafely)
{
    std::vector<std::string> ran;
    // Captured by reference because the id exists only once the victim is added, further down.
    int victim = 0;
    FrameHooks::Add(FrameStage::PhysicsStep,
                    [&]
                    {
                        ran.push_back("first");
                        FrameHooks::Remove(victim);
                        FrameHooks::Add(
                            FrameStage::PhysicsStep, [&ran] { ran.push_back("added"); }, -100);
                    });
    victim = FrameHooks::Add(FrameStage::PhysicsStep, [&ran] { ran.push_back("victim"); });
    const int self = FrameHooks::Add(FrameStage::PhysicsStep, [&ran] { ran.push_back("last"); });

    FrameHooks::Run(FrameStage::PhysicsStep);
    // A removal counts at once, so the victim is skipped in this same run. An addition waits for
    // the next run, whatever its order.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));

    ran.clear();
    FrameHooks::Remove(self);
    // The first hook now removes the victim a second time, so removing an id that is already gone
    // must do no harm.
    FrameHooks::Run(FrameStage::PhysicsStep);
    // The first hook adds another "added" each run; the one from the first run comes first now.
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "first"}));
}

TEST_F(FrameHooksTest, ThrowingHookIsLoggedAndTheOthersRun)
{
    LogCapture errors(LogCapture::Keep::Errors);
    bool after = false;
    FrameHooks::Add(FrameStage::TriggerEvents, [] { throw std::runtime_error("bad trigger"); });
    FrameHooks::Add(FrameStage::TriggerEvents, [&after] { after = true; });
    FrameHooks::Run(FrameStage::TriggerEvents);
    EXPECT_TRUE(after);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad trigger"), std::string::npos);
}
