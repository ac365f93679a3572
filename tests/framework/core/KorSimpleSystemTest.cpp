/*
 * Runs small systems through engine frames and checks which nodes they visit and in what order.
 * Entities get their components first and are then registered; a system added to the engine walks
 * the matching entities from the last node to the first. Each system writes what it met into a
 * public vector, which the tests compare. Some tests remove an entity or the system itself in the
 * middle of a walk, and others check that removing a system lets go of its node lists.
 */
#include "framework/core/KorSimpleSystem.h"
#include "CoreTestTypes.h"
#include "common/KorEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvane;
using namespace CoreTest;

namespace
{
class HealSystem : public KorSimpleSystem<Health, Armor>
{
public:
    std::vector<std::string> visited;
    void UpdateNode(Health* aHealth, Armor* aArmor) override
    {
        visited.push_back(aHealth->Name());
        aHealth->value += aArmor->value;
    }
};

// The compile-time bound form: same walk, same calls.
class StaticHealSystem : public KorStaticSimpleSystem<StaticHealSystem, Health, Armor>
{
public:
    std::vector<std::string> visited;
    void UpdateNode(Health* aHealth, Armor* aArmor) override
    {
        visited.push_back(aHealth->Name());
        aHealth->value += aArmor->value;
    }
};

class SixSystem : public KorSimpleSystem<Health, Armor, Speed, Tag4, Tag5, Tag6>
{
public:
    std::vector<Platform::Component*> seen;
    void UpdateNode(Health* a1, Armor* a2, Speed* a3, Tag4* a4, Tag5* a5, Tag6* a6) override
    {
        // Assigned, not appended, so only the latest call is kept; the test registers a single
        // entity.
        seen = {a1, a2, a3, a4, a5, a6};
    }
};

// Unregisters the first entity it meets, from inside the walk.
class CullSystem : public KorSimpleSystem<Health>
{
public:
    std::vector<std::string> visited;
    void UpdateNode(Health* aHealth) override
    {
        visited.push_back(aHealth->Name());
        // The name is written down first, so a size of 1 marks the first visit since the vector
        // was last cleared. Clearing it between frames makes the next frame remove one more
        // entity.
        if (visited.size() == 1)
            KorEngine::RemoveEntity(*aHealth->GetComponent<KorEntity>());
    }
};

class KorSimpleSystemTest : public KorEngineFixture
{
protected:
    KorEntity& Fighter(const std::string& aName)
    {
        KorEntity& entity = MakeEntity(aName);
        entity.Add<Health>();
        entity.Add<Armor>();
        KorEngine::AddEntity(entity);
        return entity;
    }
};
} // namespace

TEST_F(KorSimpleSystemTest, WalksFromTheLastNodeToTheFirst)
{
    Fighter("A");
    Fighter("B");
    auto* system = KorEngine::Add<HealSystem>(0);
    // Registered after the system, so C must join a list that already holds A and B.
    Fighter("C");
    Frame(0.1f);
    EXPECT_EQ(system->visited, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(KorEngine::GetNodes<HealSystem::Node>()->FirstOrNull()->Component1->value, 11.0f);
}

TEST_F(KorSimpleSystemTest, StaticDispatchWalksLikeTheVirtualOne)
{
    Fighter("A");
    Fighter("B");
    auto* system = KorEngine::Add<StaticHealSystem>(0);
    Frame(0.1f);
    EXPECT_EQ(system->visited, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(KorEngine::GetNodes<StaticHealSystem::Node>()->FirstOrNull()->Component1->value, 11.0f);
    // The returned owner keeps the system alive, so it can still be looked at below.
    const auto removed = KorEngine::Remove(system);
    ASSERT_EQ(removed.get(), system);
    Frame(0.1f);
    EXPECT_EQ(system->visited.size(), 2u);
}

TEST_F(KorSimpleSystemTest, SixComponentsArriveInSlotOrder)
{
    KorEntity& entity = MakeEntity("Six");
    // A braced list is evaluated from left to right, so the components are made and listed in slot
    // order.
    std::vector<Platform::Component*> expected = {entity.Add<Health>(), entity.Add<Armor>(),
                                                  entity.Add<Speed>(),  entity.Add<Tag4>(),
                                                  entity.Add<Tag5>(),   entity.Add<Tag6>()};
    KorEngine::AddEntity(entity);
    auto* system = KorEngine::Add<SixSystem>(0);
    Frame(0.1f);
    EXPECT_EQ(system->seen, expected);
}

TEST_F(KorSimpleSystemTest, NodeLeavingDuringTheWalkDoesNotDisturbIt)
{
    Fighter("A");
    Fighter("B");
    Fighter("C");
    auto* system = KorEngine::Add<CullSystem>(0);
    Frame(0.1f);
    EXPECT_EQ(system->visited, (std::vector<std::string>{"C", "B", "A"}));
    system->visited.clear();
    Frame(0.1f);
    // C left in the first frame. B is removed in this one, yet A is still visited after it.
    EXPECT_EQ(system->visited, (std::vector<std::string>{"B", "A"}));
}

TEST_F(KorSimpleSystemTest, RemovalReleasesTheNodeList)
{
    Fighter("A");
    KorEngine::Add<HealSystem>(0);
    EXPECT_EQ(KorEngine::FamilyCount(), 1u);
    auto removed = KorEngine::Remove<HealSystem>();
    EXPECT_EQ(KorEngine::FamilyCount(), 0u);
    Frame(0.1f); // not in the root any more, and without a list it would do nothing anyway
    // A is still registered, so visiting nothing means the removed system no longer has a list to
    // walk.
    removed->Execute();
    EXPECT_TRUE(removed->visited.empty());
}

namespace
{
// Two typed lists in one system; the first health node it meets removes the system itself.
class CensusSystem : public KorNodeListSystem<HealthNode, FighterNode>
{
public:
    std::vector<std::string> healthy;
    std::vector<std::string> fighters;
    std::shared_ptr<ISystem>* removedTo = nullptr; // where a self-removal keeps the system alive

    void Execute() override
    {
        ForEachNode<FighterNode>([this](FighterNode& aNode) { fighters.push_back(aNode.Health->Name()); });
        ForEachNode<HealthNode>(
            [this](HealthNode& aNode)
            {
                healthy.push_back(aNode.Health->Name());
                // Storing the returned owner keeps this system alive for the rest of the walk,
                // which still uses its vectors. While removedTo is null no removal takes place.
                if (removedTo != nullptr && healthy.size() == 1)
                    *removedTo = KorEngine::Remove(this);
            });
    }
};
} // namespace

TEST_F(KorSimpleSystemTest, NodeListSystemWalksEachOfItsListsAndReleasesThemAll)
{
    KorEntity& loner = MakeEntity("Loner");
    // Health alone puts it in the HealthNode list and not in the FighterNode one; F is in both.
    loner.Add<Health>();
    KorEngine::AddEntity(loner);
    Fighter("F");
    auto* system = KorEngine::Add<CensusSystem>(0);
    EXPECT_EQ(KorEngine::FamilyCount(), 2u);
    Frame(0.1f);
    EXPECT_EQ(system->fighters, (std::vector<std::string>{"F"}));
    EXPECT_EQ(system->healthy, (std::vector<std::string>{"F", "Loner"}));
    KorEngine::Remove<CensusSystem>();
    EXPECT_EQ(KorEngine::FamilyCount(), 0u);
}

TEST_F(KorSimpleSystemTest, NodeListSystemRemovedFromInsideItsWalkFinishesTheWalk)
{
    Fighter("A");
    Fighter("B");
    std::shared_ptr<ISystem> removed;
    auto* system = KorEngine::Add<CensusSystem>(0);
    // Must be set before the frame, as the first health node visited triggers the removal.
    system->removedTo = &removed;
    Frame(0.1f);
    ASSERT_EQ(removed.get(), system);
    EXPECT_EQ(system->healthy, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(KorEngine::Get<CensusSystem>(), nullptr);
    EXPECT_EQ(KorEngine::FamilyCount(), 0u);
}
