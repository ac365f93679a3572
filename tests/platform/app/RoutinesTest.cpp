/*
 * Checks how routines are stepped and ended. A routine is a function that Routines::Update calls
 * once per update until it returns true, is stopped by id or owner, or throws. The tests start
 * routines that count their calls or note their order, drive Update by hand in place of a game
 * loop, and compare the counts afterwards.
 */
#include "AppTestSupport.h"
#include "common/LogCapture.h"

#include <memory>
#include <stdexcept>

using namespace Platform;
using namespace AppTest;

namespace
{
class RoutinesTest : public AppFixture
{
};
} // namespace

TEST_F(RoutinesTest, StepsOncePerUpdateUntilItReturnsTrue)
{
    int steps = 0;
    const Routines::Id id = Routines::Start([&steps] { return ++steps == 3; });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(steps, 0) << "nothing runs before the first Update";
    for (int frame = 0; frame < 5; ++frame)
        Routines::Update();
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, RoutineStartedInsideAStepWaitsForTheNextUpdate)
{
    std::vector<std::string> order;
    Routines::Start(
        [&order]
        {
            order.push_back("outer");
            Routines::Start(
                [&order]
                {
                    order.push_back("inner");
                    return true;
                });
            return true;
        });
    Routines::Update();
    // The inner routine was added while Update was stepping, and must not be reached in that same
    // pass.
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    Routines::Update();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(RoutinesTest, StopsByIdAndByOwner)
{
    int owner = 0;
    int a = 0, b = 0, c = 0;
    // The comma counts the step and then returns false, which keeps the routine going.
    const Routines::Id idA = Routines::Start([&a] { return ++a, false; }, &owner);
    Routines::Start([&b] { return ++b, false; }, &owner);
    Routines::Start([&c] { return ++c, false; });
    Routines::Update();

    EXPECT_TRUE(Routines::Stop(idA));
    EXPECT_FALSE(Routines::Stop(idA)) << "already stopped";
    EXPECT_EQ(Routines::StopOwner(&owner), 1);
    Routines::Update();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Only c has no owner, so it is stepped in both updates.
    EXPECT_EQ(c, 2);
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(RoutinesTest, AStepMayStopAnotherRoutineOfTheSameUpdate)
{
    int later = 0;
    // The stopping routine must start first to be stepped first, when the other id does not exist
    // yet. Both sides share this pointer, and the id is read at the step.
    auto laterId = std::make_shared<Routines::Id>(0);
    Routines::Start([laterId] { return Routines::Stop(*laterId); });
    *laterId = Routines::Start([&later] { return ++later, false; });
    Routines::Update();
    EXPECT_EQ(later, 0);
}

TEST_F(RoutinesTest, ThrowingStepIsLoggedAndStopsOnlyItsRoutine)
{
    LogCapture errors(LogCapture::Keep::Errors);
    int throws = 0, other = 0;
    // The body only throws, so without the written return type the lambda would return void.
    const Routines::Id bad = Routines::Start(
        [&throws]() -> bool
        {
            ++throws;
            throw std::runtime_error("no network");
        });
    Routines::Start([&other] { return ++other, false; });
    Routines::Update();
    Routines::Update();

    EXPECT_EQ(throws, 1);
    EXPECT_EQ(other, 2);
    EXPECT_FALSE(Routines::IsRunning(bad));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no network"), std::string::npos) << errors[0];
}
