/*
 * Drives the plant animations by hand-made frames and compares positions, scales and active flags
 * at chosen moments. The tree and the palm are ticked directly through Init, Show and Tick, while
 * the dead plant runs inside the engine through its system and begins when its checker's event is
 * raised. Linear curves keep the expected values proportional to the elapsed time.
 */
#include "common/KorEngineFixture.h"
#include "common/VectorAssertions.h"

#include "game/world/painting/GroundChecker.h"
#include "game/world/plants/DeadPlant.h"
#include "game/world/plants/PalmAnimation.h"
#include "game/world/plants/PlantSystem.h"
#include "game/world/plants/TreeAnimation.h"

namespace
{
using Platform::Vector3;

using PlantAnimationTest = KorEngineFixture;

TEST_F(PlantAnimationTest, TheTreeCrownGrowsAlongItsCurveFromHidden)
{
    Platform::SceneObject* tree = world.CreateObject("Tree");
    auto* animation = tree->AddComponent<Verdalune::TreeAnimation>();
    Platform::SceneObject* crown = world.CreateObject("Crown", tree);
    animation->crown = crown;
    animation->animationTime = 0.5f;
    animation->fromScale = Vector3(0);
    animation->toScale = Vector3(2);
    animation->scaleCurve = Platform::Curve::Linear(0, 0, 1, 1);
    animation->Init();
    EXPECT_FALSE(crown->ActiveSelf());
    animation->Show();
    EXPECT_TRUE(crown->ActiveSelf());
    // The time step comes from BeginFrame, as Tick is passed 0. After 0.25 s of 0.5 s the curve
    // gives 0.5, so the scale is 0 + 2 * 0.5 = 1.
    Platform::Time::BeginFrame(0.25f);
    animation->Tick(0);
    ExpectNear(crown->GetTransform().LocalScale(), Vector3(1));
    Platform::Time::BeginFrame(0.25f);
    animation->Tick(0);
    EXPECT_FALSE(animation->IsActive());
    ExpectNear(crown->GetTransform().LocalScale(), Vector3(2));
}

TEST_F(PlantAnimationTest, ThePalmSinksTheDeadTrunkRaisesTheLivingOneThenGrowsTheCrown)
{
    Platform::SceneObject* palm = world.CreateObject("Acacia");
    auto* animation = palm->AddComponent<Verdalune::PalmAnimation>();
    Platform::SceneObject* dead = world.CreateObject("DeadTree", palm);
    Platform::SceneObject* living = world.CreateObject("Tree", palm);
    Platform::SceneObject* crown = world.CreateObject("Crown", living);
    dead->GetTransform().SetLocalPosition({0, 0, 0});
    animation->deadTree = dead;
    animation->tree = living;
    animation->crown = crown;
    animation->fromLocalPosition = {0, -4, 0};
    animation->toLocalPosition = {0, 0, 0};
    animation->showTreeCurve = Platform::Curve::Linear(0, 0, 1, 1);
    animation->scaleCurve = Platform::Curve::Linear(0, 0, 1, 1);
    animation->fromScale = Vector3(0);
    animation->toScale = Vector3(1);
    // The total covers both phases, trunk and crown, at 0.5 s each; no time is set here, so these
    // are the defaults.
    EXPECT_FLOAT_EQ(animation->GetAnimationTime(), 1.0f);

    animation->Init();
    EXPECT_FALSE(crown->ActiveSelf());
    EXPECT_FALSE(living->ActiveSelf());
    animation->Show();
    Platform::Time::BeginFrame(0.25f);
    animation->Tick(0);
    ExpectNear(dead->GetTransform().LocalPosition(), {0, -4, 0}); // half way down to -8
    ExpectNear(living->GetTransform().LocalPosition(), {0, -2, 0});
    // The trunk timer reaches 0.55 s, past its 0.5 s, which hides the dead trunk and starts the
    // crown.
    Platform::Time::BeginFrame(0.3f);
    animation->Tick(0); // past the trunk phase
    EXPECT_TRUE(animation->IsGrowingCrown());
    EXPECT_FALSE(dead->ActiveSelf());
    EXPECT_TRUE(crown->ActiveSelf());
    Platform::Time::BeginFrame(0.25f);
    animation->Tick(0);
    // The crown phase counts from zero: 0.25 / 0.5 gives 0.5. Had the 0.05 s left over from the
    // trunk phase been carried across, the scale would be 0.6.
    ExpectNear(crown->GetTransform().LocalScale(), Vector3(0.5f));
    Platform::Time::BeginFrame(0.3f);
    animation->Tick(0);
    EXPECT_FALSE(animation->IsActive());
}

TEST_F(PlantAnimationTest, ADeadPlantLeavesTheEngineAfterOneOrTwoPhases)
{
    Korvane::KorEngine::Add<Verdalune::PlantSystem>(93);
    struct Case
    {
        bool onlyHide;
        int frames; // frames (one of 0.25 s, then 0.1 s each) until the entity has left
    };
    // Hiding takes 0.25 + 3 * 0.1 = 0.55 s, the first sum past 0.5 s, hence four frames. With a
    // living visual to raise, six more frames of 0.1 s follow, which makes ten.
    for (const Case& c : {Case{true, 4}, Case{false, 10}})
    {
        SCOPED_TRACE(c.onlyHide);
        Korvane::KorEntity& entity = MakeEntity("Shrub");
        auto* checker = entity.Object().AddComponent<Verdalune::GroundChecker>();
        auto* plant = entity.Object().AddComponent<Verdalune::DeadPlant>();
        Platform::SceneObject* deadVisual = world.CreateObject("Dead", &entity.Object());
        Platform::SceneObject* aliveVisual = world.CreateObject("Alive", &entity.Object());
        plant->deadVisual = deadVisual;
        // A plant that only hides gets no living visual, so that case also shows that the null
        // pointer is never needed.
        plant->aliveVisual = c.onlyHide ? nullptr : aliveVisual;
        plant->onlyHide = c.onlyHide;
        plant->hiddenOffset = {0, -1, 0};
        plant->animationTime = 0.5f;
        world.Update(); // Start
        EXPECT_FALSE(entity.IsAddedToEngine()) << "outside the engine until its ground is painted";
        // The event is raised by hand, so neither a painter nor a painting agent is needed.
        checker->EventGroundPainted.Invoke(nullptr, {0, 0, 0});
        ASSERT_TRUE(entity.IsAddedToEngine());
        Frame(0.25f);
        ExpectNear(deadVisual->GetTransform().LocalPosition(), {0, -0.5f, 0});
        int frames = 1;
        // The limit of 40 turns a plant that never leaves into a failed count instead of an
        // endless loop.
        while (entity.IsAddedToEngine() && frames < 40)
        {
            Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(deadVisual->ActiveSelf());
        if (!c.onlyHide)
        {
            EXPECT_TRUE(aliveVisual->ActiveSelf());
            ExpectNear(aliveVisual->GetTransform().LocalPosition(), {0, 0, 0});
        }
    }
}
} // namespace
