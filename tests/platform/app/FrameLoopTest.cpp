/*
 * Calls FrameLoop::RunFrame by hand to check the order of steps within a frame, its result when
 * the backend wants to quit, and how many fixed steps a frame's time yields. The backend, the
 * recorder component and the stage hooks write into one shared journal, so order is checked by
 * comparing a single list. The fixed-step tests take frame times from a table and count calls of a
 * PhysicsStep hook instead.
 */
#include "AppTestSupport.h"

#include "platform/app/FrameLoop.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <limits>

using namespace Platform;
using namespace AppTest;

namespace
{
class FrameLoopTest : public AppFixture
{
};

void RecordEveryStage()
{
    const std::pair<FrameStage, const char*> stages[] = {{FrameStage::FrameStart, "FrameStart hook"},
                                                         {FrameStage::PhysicsStep, "PhysicsStep hook"},
                                                         {FrameStage::TriggerEvents, "TriggerEvents hook"},
                                                         {FrameStage::Advance, "Advance hook"},
                                                         {FrameStage::Render, "Render hook"}};
    for (const auto& [stage, name] : stages)
        FrameHooks::Add(stage, [name = std::string(name)] { Journal().push_back(name); });
}
} // namespace

TEST_F(FrameLoopTest, RunsEveryStepInFrameOrder)
{
    World world;
    JournalBackend backend;
    FrameLoop loop(world, backend);
    world.CreateObject("Recorder")->AddComponent<HookRecorder>();
    RecordEveryStage();
    float tweened = 0;
    // The tween lasts far longer than two frames of 0.02 s, so it is still running in the frame
    // that is compared.
    Tweens::To([&tweened] { return tweened; },
               [&tweened](float aValue)
               {
                   tweened = aValue;
                   Journal().push_back("Tween");
               },
               1, 10);
    // Returning false keeps the routine going, so it writes again in the second frame.
    Routines::Start(
        []
        {
            Journal().push_back("Routine");
            return false;
        });

    // The first frame also contains Start, so its journal is thrown away. The second brings the
    // recorder's second LateUpdate, in which it destroys itself, and so puts OnDestroy into the
    // expected list.
    loop.RunFrame(0.02f);
    Journal().clear();
    loop.RunFrame(0.02f);

    const std::vector<std::string> expected = {
        "FrameStart hook", "PollEvents", "FixedUpdate", "PhysicsStep hook", "TriggerEvents hook",
        "Update",          "Tween",      "Routine",     "Advance hook",     "LateUpdate",
        "OnDestroy",       "Render",     "Render hook", "Present"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(FrameLoopTest, StartComesBeforeTheFirstUpdateOnly)
{
    World world;
    JournalBackend backend;
    FrameLoop loop(world, backend);
    world.CreateObject("Recorder")->AddComponent<HookRecorder>();
    // 0.01 s is too short for a fixed step, so no FixedUpdate appears in this frame.
    loop.RunFrame(0.01f);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"PollEvents", "Start", "Update", "LateUpdate", "Render", "Present"}));
}

TEST_F(FrameLoopTest, ReportsWhenTheBackendWantsToQuit)
{
    World world;
    JournalBackend backend;
    FrameLoop loop(world, backend);
    EXPECT_TRUE(loop.RunFrame(0.02f));
    backend.keepRunning = false;
    Journal().clear();
    EXPECT_FALSE(loop.RunFrame(0.02f));
    EXPECT_EQ(Journal().back(), "Present") << "the frame still completes";
}

struct StepCase
{
    const char* name;
    std::vector<float> frames;
    float timeScale;
    float fixedDelta;
    // The most fixed steps one frame may run. Time beyond that is dropped, so a stall isn't caught
    // up in later frames.
    int maxSteps;
    std::vector<int> expectedSteps;
};

// AppFixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class FixedStepAccumulator : public AppFixture, public testing::WithParamInterface<StepCase>
{
};

TEST_P(FixedStepAccumulator, RunsWholeStepsOfScaledTime)
{
    const StepCase& c = GetParam();
    World world;
    JournalBackend backend;
    FrameLoop loop(world, backend);
    loop.SetMaxFixedSteps(c.maxSteps);
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedDelta);
    int steps = 0;
    bool sawFixedDelta = true;
    FrameHooks::Add(FrameStage::PhysicsStep,
                    [&]
                    {
                        ++steps;
                        sawFixedDelta =
                            sawFixedDelta && Time::InFixedStep() && Time::DeltaTime() == c.fixedDelta;
                    });

    std::vector<int> perFrame;
    for (float frame : c.frames)
    {
        // Reset for each frame, because the expected numbers are per frame and not running totals.
        steps = 0;
        loop.RunFrame(frame);
        perFrame.push_back(steps);
        EXPECT_EQ(loop.FixedStepsLastFrame(), steps);
        EXPECT_FALSE(Time::InFixedStep());
    }
    EXPECT_EQ(perFrame, c.expectedSteps);
    EXPECT_TRUE(sawFixedDelta) << "inside a step, DeltaTime is the fixed delta";
}

const float kSixtieth = 1.0f / 60.0f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Unused time carries over: 0.05 s gives two steps of 0.02 and leaves 0.01, so the next 0.05 s
// gives three. At 1/60 s the first frame falls short of a step and the second reaches 0.033. The
// 0.5 s stall would need 25 steps but runs five; the next 0.01 s then gives none, which shows the
// rest was dropped. Negative and NaN frame times add nothing and must not spoil the stored time,
// so the 0.02 s after them still gives one step.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepAccumulator,
    testing::Values(
        StepCase{"OneStepPerMatchingFrame", {0.02f, 0.02f, 0.02f}, 1, 0.02f, 5, {1, 1, 1}},
        StepCase{"SixtyFramesPerSecond", std::vector<float>(6, kSixtieth), 1, 0.02f, 5, {0, 1, 1, 1, 1, 1}},
        StepCase{"RemainderCarriesOver", {0.05f, 0.05f}, 1, 0.02f, 5, {2, 3}},
        StepCase{"StallIsCappedAndDropped", {0.5f, 0.01f, 0.01f}, 1, 0.02f, 5, {5, 0, 1}},
        StepCase{"CapOfOne", {0.05f, 0.05f}, 1, 0.02f, 1, {1, 1}},
        StepCase{"PausedTimeRunsNoSteps", {0.02f, 0.02f}, 0, 0.02f, 5, {0, 0}},
        StepCase{"DoubleSpeed", {0.02f}, 2, 0.02f, 5, {2}},
        StepCase{"SmallerFixedDelta", {0.02f}, 1, 0.01f, 5, {2}},
        StepCase{"BadFrameTimesCountAsZero", {-1.0f, kNaN, 0.02f}, 1, 0.02f, 5, {0, 0, 1}}),
    [](const testing::TestParamInfo<StepCase>& aInfo) { return std::string(aInfo.param.name); });
