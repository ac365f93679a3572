/*
 * Checks what one shot does to the ground and to the agent that fired it, and how a GroundChecker
 * hears of it. Paint queues texels in the painter and the passes that follow write them to the
 * mask, so the order matters: look at the queue before Passes and at the mask after it.
 */
#include "tests/game/world/PaintingWorldFixture.h"

#include "game/world/painting/GroundChecker.h"

using namespace Verdalune;
using Platform::Vector3;

namespace
{
class PaintAgentTest : public WorldTest::PaintingWorld
{
};
} // namespace

TEST_F(PaintAgentTest, AShotAtDryGroundLaysTheBrushAndRemembersThePoint)
{
    PaintAgent* agent = MakeAgent({1.1f, 0, 2.1f});
    agent->Paint();
    EXPECT_TRUE(agent->HasPaintPoint);
    EXPECT_NEAR(agent->PaintPoint.x, 1.1f, 1e-4f);
    EXPECT_NEAR(agent->PaintPoint.z, 2.1f, 1e-4f);
    EXPECT_EQ(painter->PendingCount(), 4u);
    Passes(1);
    // The mask is mirrored against the world: on ground reaching from -10 to 10, u = (10 - x) /
    // 20. Here x = 1.1 gives 0.445 and z = 2.1 gives 0.395.
    EXPECT_EQ(painter->GetMaskValue(painter->GetPixel({(10 - 1.1f) / 20, (10 - 2.1f) / 20})),
              GroundPainter::PaintedPixel);
}

TEST_F(PaintAgentTest, AShotAtPaintedGroundIsRefusedEvenWithDryNeighbours)
{
    PaintAgent* small = MakeAgent({0.1f, 0, 0.1f}, 1);
    small->Paint();
    // The mask has to hold the small shot before the wide one is tried. The passes also empty the
    // queue, so the zero expected below speaks for the wide shot alone.
    Passes(2);
    PaintAgent* wide = MakeAgent({0.1f, 0, 0.1f}, 4);
    wide->Paint();
    EXPECT_FALSE(wide->HasPaintPoint);
    EXPECT_EQ(wide->PaintPoint, Vector3(0));
    EXPECT_EQ(painter->PendingCount(), 0u);
}

TEST_F(PaintAgentTest, AMissKeepsTheLastResultAndUntaggedGroundIsSkipped)
{
    PaintAgent* agent = MakeAgent({1.1f, 0, 1.1f});
    agent->Paint();
    ASSERT_TRUE(agent->HasPaintPoint);
    agent->GetTransform().SetPosition({50, 2, 50}); // beyond the ground: the ray meets nothing
    agent->Paint();
    EXPECT_TRUE(agent->HasPaintPoint);
    EXPECT_NEAR(agent->PaintPoint.x, 1.1f, 1e-4f);

    painter->Object().SetTag("Untagged");
    agent->GetTransform().SetPosition({-3, 2, -3});
    // The first shot was never drained by a pass, so the count is compared with itself and not
    // with zero.
    const std::size_t pending = painter->PendingCount();
    agent->Paint();
    EXPECT_EQ(painter->PendingCount(), pending);
}

TEST_F(PaintAgentTest, AGroundCheckerFiresOnceAfterItsTexelIsPainted)
{
    auto object = Detached("Plant");
    auto* checker = object->AddComponent<GroundChecker>();
    checker->tagID = tag.get();
    checker->groundMask = 1 << GroundLayer;
    object->GetTransform().SetPosition({2.1f, 0, 2.1f});
    Live(std::move(object));
    world.Update(); // Start: finds the painter below
    ASSERT_EQ(checker->Painter(), painter);
    // A pixel of -1 means that no texel is watched.
    ASSERT_NE(checker->pixel, -1);

    int fired = 0;
    struct Listener
    {
        int* fired;
        void OnPainted(PaintAgent*, const Vector3&) { ++*fired; }
    } listener{&fired};
    // The delegate is given the address of the local listener, which therefore has to stay alive
    // while the checker can still fire.
    checker->EventGroundPainted.AddListener(GroundPaintDelegate::Bind<&Listener::OnPainted>(&listener));
    PaintAgent* agent = MakeAgent({2.1f, 0, 2.1f}, 3);
    agent->Paint();
    Passes(1);
    EXPECT_EQ(fired, 1) << "another texel of the same block is announced after the watched one";
    agent->GetTransform().SetPosition({-2, 2, -2});
    agent->Paint();
    Passes(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(PaintAgentTest, AGroundCheckerOffTheGroundNeverListens)
{
    auto object = Detached("Plant");
    auto* checker = object->AddComponent<GroundChecker>();
    checker->tagID = tag.get();
    checker->groundMask = 1 << GroundLayer;
    // x = 40 lies far outside the ground's half-width of 10, so Start finds no painter and the
    // pixel keeps its -1.
    object->GetTransform().SetPosition({40, 0, 0});
    Live(std::move(object));
    world.Update();
    EXPECT_EQ(checker->Painter(), nullptr);
    EXPECT_EQ(checker->pixel, -1);
}
