// Levels of entities loaded, played, unloaded and loaded again, as the game does between levels:
// node lists follow every step in order, and nothing keeps pointing at a freed component (this
// executable runs with MALLOC_PERTURB_ set, and under AddressSanitizer in ./test). Components and
// objects live in the scene's block pool, which fills freed blocks the same way and poisons them
// under the sanitizer, so a stale pointer into a freed component shows here too.

#include "CoreTestTypes.h"
#include "common/KorEngineFixture.h"
#include "framework/core/KorSimpleSystem.h"
#include "platform/scene/BlockPool.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvane;
using CoreTest::Armor;
using CoreTest::FighterNode;
using CoreTest::Health;

namespace
{
// Hits every fighter each frame and lets those that run out of health leave mid-walk.
class DamageSystem : public KorNodeListSystem<FighterNode>
{
public:
    void Execute() override
    {
        ForEachNode(
            [](FighterNode& aNode)
            {
                aNode.Health->value -= aNode.Armor->value;
                if (aNode.Health->value <= 0)
                    aNode.Entity->Remove<Armor>();
            });
    }
};

// Takes every other fighter's armour off and puts a fresh one on during its walk, as a power-up
// would: the old component is freed at the frame's end, and its block is the next one handed out.
class ArmorSwapSystem : public KorNodeListSystem<FighterNode>
{
public:
    int framesLeft = 0;

    void Execute() override
    {
        if (framesLeft == 0)
            return;
        --framesLeft;
        int index = 0;
        ForEachNode(
            [&index](FighterNode& aNode)
            {
                if (index++ % 2 == 0)
                {
                    aNode.Entity->Remove<Armor>();
                    aNode.Entity->Add<Armor>()->value = 0.5f;
                }
            });
    }
};

using KorLevelUnloadTest = KorEngineFixture;
} // namespace

TEST_F(KorLevelUnloadTest, LevelsUnloadAndReloadWithListsInStep)
{
    KorEngine::Add<DamageSystem>(0);
    const auto fighters = KorEngine::GetNodes<FighterNode>();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("level " + std::to_string(round));
        Platform::Scene& level = world.CreateScene("Level");
        Platform::SceneObject* container = world.CreateObject("Entities", nullptr, &level);
        std::vector<Health*> healths;
        for (int i = 0; i < 120; ++i)
        {
            KorEntity& entity = MakeEntity("E" + std::to_string(i), container);
            Health* health = entity.Add<Health>();
            // Every third one dies in the first frame, every other in the second, the rest live.
            health->value = i % 3 == 0 ? 1.0f : i % 2 == 0 ? 2.0f : 100.0f;
            entity.Add<Armor>();
            healths.push_back(health);
        }
        KorEngine::AddEntitiesFromHierarchy(container->GetTransform());
        ASSERT_EQ(fighters->Count(), 120);

        Frame(0.016f);
        Frame(0.016f);
        // The survivors, still in the order they were added.
        std::vector<Health*> expected;
        for (Health* health : healths)
            if (health->value > 0)
                expected.push_back(health);
        std::vector<Health*> listed;
        for (int i = 0; i < fighters->Count(); ++i)
            listed.push_back((*fighters)[i]->Health);
        EXPECT_EQ(listed, expected);

        // Some objects go by themselves during play.
        for (std::size_t i = 1; i < container->ChildCount(); i += 5)
            world.Destroy(container->Child(i));
        Frame(0.016f);

        KorEngine::RemoveEntitiesFromHierarchy(container->GetTransform());
        world.DestroyScene(level);
        EXPECT_EQ(fighters->Count(), 0);
        EXPECT_EQ(KorEngine::EntityCount(), 0u);
        // A frame over the empty list touches nothing that was freed.
        Frame(0.016f);
    }
}

TEST_F(KorLevelUnloadTest, ComponentsSwappedMidFrameLeaveNothingBehindAcrossReloads)
{
    // Releasing a system's nodes drops the family, so the system stays for the whole test.
    auto* swap = KorEngine::Add<ArmorSwapSystem>(0);
    const auto fighters = KorEngine::GetNodes<FighterNode>();
    const std::size_t blocksBefore = Platform::BlockPool::BlocksInUse();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("level " + std::to_string(round));
        Platform::Scene& level = world.CreateScene("Level");
        Platform::SceneObject* container = world.CreateObject("Entities", nullptr, &level);
        for (int i = 0; i < 90; ++i)
        {
            KorEntity& entity = MakeEntity("E" + std::to_string(i), container);
            entity.Add<Health>();
            entity.Add<Armor>();
        }
        KorEngine::AddEntitiesFromHierarchy(container->GetTransform());
        swap->framesLeft = 2;
        Frame(0.016f);
        Frame(0.016f);

        // Every node holds the armour its entity has now, never a freed one.
        ASSERT_EQ(fighters->Count(), 90);
        for (int i = 0; i < fighters->Count(); ++i)
        {
            const FighterNode& node = *(*fighters)[i];
            EXPECT_EQ(node.Armor, node.Entity->Get<Armor>());
            EXPECT_FALSE(node.Armor->IsDestroyed());
            EXPECT_TRUE(node.Armor->value == 0.5f || node.Armor->value == 1.0f);
        }
        // Unload in the middle of a frame with swaps still pending destruction.
        fighters->FirstOrNull()->Entity->Remove<Armor>();
        (*fighters)[1]->Entity->Add<Armor>();
        KorEngine::RemoveEntitiesFromHierarchy(container->GetTransform());
        world.DestroyScene(level);
        world.FlushDestroyed();
        EXPECT_EQ(fighters->Count(), 0);
        // Every block of the level went back: nothing leaked and nothing was freed twice.
        EXPECT_EQ(Platform::BlockPool::BlocksInUse(), blocksBefore);
    }
}
