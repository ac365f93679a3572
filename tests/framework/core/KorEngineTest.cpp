/*
 * Checks how the engine keeps node lists in step with the registered entities. GetNodes returns
 * one shared list per node type and builds it from the entities already registered; from then on,
 * adding or removing entities and components adds or removes nodes, which point straight at the
 * entity and its components. The tests cover the order of events and list changes, components that
 * wait for destruction until the flush, recycled nodes, released lists and entities registered
 * twice. The hierarchy tests at the end register whole object trees by name or by root object.
 */
#include "framework/core/KorEngine.h"
#include "CoreTestTypes.h"
#include "common/KorEngineFixture.h"
#include "common/LogCapture.h"
#include "framework/log/A.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvane;
using CoreTest::Armor;
using CoreTest::Boost;
using CoreTest::FighterNode;
using CoreTest::Health;
using CoreTest::HealthNode;
using CoreTest::RunnerNode;
using CoreTest::Speed;
using CoreTest::TwinNode;

using KorEngineTest = KorEngineFixture;

TEST_F(KorEngineTest, EmptyListFillsWithEntitiesRegisteredLater)
{
    auto nodes = KorEngine::GetNodes<FighterNode>();
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(KorEngine::GetNodes<FighterNode>(), nodes); // one list for every caller

    KorEntity& entity = MakeEntity("Fighter");
    Health* health = entity.Add<Health>();
    Armor* armor = entity.Add<Armor>();
    KorEngine::AddEntity(entity);
    ASSERT_EQ(nodes->Count(), 1);
    FighterNode* node = (*nodes)[0];
    EXPECT_EQ(node->Entity, &entity);
    EXPECT_EQ(node->Health, health);
    EXPECT_EQ(node->Armor, armor);
}

TEST_F(KorEngineTest, NewFamilyMatchesRegisteredEntitiesInRegistrationOrder)
{
    std::vector<KorEntity*> entities;
    for (const char* name : {"A", "B", "C"})
    {
        KorEntity& entity = MakeEntity(name);
        entity.Add<Health>();
        KorEngine::AddEntity(entity);
        entities.push_back(&entity);
    }
    auto nodes = KorEngine::GetNodes<HealthNode>();
    ASSERT_EQ(nodes->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*nodes)[i]->Entity, entities[static_cast<std::size_t>(i)]);
}

TEST_F(KorEngineTest, MissingComponentAddedLaterMakesTheNodeAndTheEventComesFirst)
{
    KorEntity& entity = MakeEntity("Fighter");
    entity.Add<Health>();
    KorEngine::AddEntity(entity);
    auto nodes = KorEngine::GetNodes<FighterNode>();
    EXPECT_EQ(nodes->Count(), 0);

    int countSeenByHandler = -1;
    // The handler runs before the node enters the list and so still counts 0. Code in such a
    // handler must use the node it is given, not look for it in the list.
    nodes->EventNodeAdded.Add([&](FighterNode*) { countSeenByHandler = nodes->Count(); });
    Armor* armor = entity.Add<Armor>();
    EXPECT_EQ(countSeenByHandler, 0);
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->Armor, armor);
}

TEST_F(KorEngineTest, RemovingComponentsByTypeAndSubtype)
{
    KorEntity& entity = MakeEntity("Runner");
    entity.Add<Health>();
    entity.Add<Armor>();
    entity.Add<Boost>(); // fills the Speed slot through its base type
    KorEngine::AddEntity(entity);
    auto runners = KorEngine::GetNodes<RunnerNode>();
    auto healthy = KorEngine::GetNodes<HealthNode>();
    ASSERT_EQ(runners->Count(), 1);

    // The node goes at once, while the component waits for the end of the frame.
    bool stillListedInHandler = false;
    // Removal works the same way round: the event comes first, so the handler still counts 1 and
    // can read the node before it leaves.
    runners->EventNodeRemoved.Add([&](RunnerNode*) { stillListedInHandler = runners->Count() == 1; });
    Armor* armor = entity.Remove<Armor>();
    EXPECT_EQ(runners->Count(), 0);
    EXPECT_TRUE(stillListedInHandler);
    EXPECT_EQ(healthy->Count(), 1); // Armor is no slot of HealthNode
    EXPECT_TRUE(armor->IsDestroyed());
    EXPECT_EQ(entity.Object().Components().size(), 4u);
}

TEST_F(KorEngineTest, RemovingASubclassOfASlotTypeTakesTheNodeThatHoldsIt)
{
    // Boost fills the Speed slot; after its removal the node would point at freed memory.
    KorEntity& entity = MakeEntity("Runner");
    entity.Add<Health>();
    entity.Add<Armor>();
    entity.Add<Boost>();
    KorEngine::AddEntity(entity);
    auto runners = KorEngine::GetNodes<RunnerNode>();
    auto healthy = KorEngine::GetNodes<HealthNode>();
    ASSERT_EQ(runners->Count(), 1);
    // Asking for Speed finds the Boost by its base type. The node has to go although the removed
    // type is not the declared slot type, and HealthNode, which has no such slot, stays.
    entity.Remove<Speed>();
    EXPECT_EQ(runners->Count(), 0);
    EXPECT_EQ(healthy->Count(), 1);
    world.FlushDestroyed();

    // A plain Speed fills the slot again; a second Boost that is in no slot can go and leave it.
    Speed* speed = entity.Add<Speed>();
    ASSERT_EQ(runners->Count(), 1);
    EXPECT_EQ((*runners)[0]->Speed, speed);
    // The node holds the plain Speed, and this Boost is a second match for the same slot. What
    // counts on removal is whether the node points at the very component, not whether the types
    // fit.
    entity.Remove(entity.Add<Boost>());
    EXPECT_EQ(runners->Count(), 1);
}

TEST_F(KorEngineTest, ReleasingAListFromItsOwnHandlerSkipsNoOtherFamily)
{
    auto healthy = KorEngine::GetNodes<HealthNode>();
    auto fighters = KorEngine::GetNodes<FighterNode>();
    auto runners = KorEngine::GetNodes<RunnerNode>();
    // The release happens while AddEntity is still going through the families, so the walk must
    // cope with a family vanishing under it. The list itself stays alive through the healthy
    // pointer and still takes the node being added, hence its count of 1.
    healthy->EventNodeAdded.Add([&](HealthNode*) { KorEngine::ReleaseNodes(healthy); });
    KorEntity& entity = MakeEntity("Runner");
    entity.Add<Health>();
    entity.Add<Armor>();
    entity.Add<Speed>();
    KorEngine::AddEntity(entity);
    EXPECT_EQ(healthy->Count(), 1);
    EXPECT_EQ(fighters->Count(), 1) << "the family after the released one was skipped";
    EXPECT_EQ(runners->Count(), 1);
    EXPECT_EQ(KorEngine::FamilyCount(), 2u);
}

TEST_F(KorEngineTest, NodeIsNeverRebuiltOnAComponentAwaitingDestruction)
{
    KorEntity& entity = MakeEntity("Fighter");
    entity.Add<Health>();
    entity.Add<Armor>();
    KorEngine::AddEntity(entity);
    auto nodes = KorEngine::GetNodes<FighterNode>();
    entity.Remove<Armor>();
    // Another component change in the same frame re-checks the entity: the doomed Armor must not
    // count, or the node would point at freed memory after the flush.
    entity.Add<Speed>();
    EXPECT_EQ(nodes->Count(), 0);
    // Two Armors are attached now, one of them doomed. The node has to take the fresh one, and the
    // flush then frees the other without touching the node.
    Armor* fresh = entity.Add<Armor>();
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->Armor, fresh);
    world.FlushDestroyed();
    EXPECT_EQ((*nodes)[0]->Armor, fresh);
}

TEST_F(KorEngineTest, NodeObjectsAreRecycledWithTheirSlotsOverwritten)
{
    auto nodes = KorEngine::GetNodes<HealthNode>();
    KorEntity& first = MakeEntity("First");
    first.Add<Health>();
    KorEngine::AddEntity(first);
    // Kept across the removal: the node returns to a pool rather than being freed, so the pointer
    // stays readable and shows up again for the next entity. A node pointer kept this long in
    // other code would silently come to describe another entity.
    HealthNode* node = (*nodes)[0];
    KorEngine::RemoveEntity(first);
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(node->Entity, &first); // the pooled node keeps its old values

    KorEntity& second = MakeEntity("Second");
    Health* health = second.Add<Health>();
    KorEngine::AddEntity(second);
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0], node);
    EXPECT_EQ(node->Entity, &second);
    EXPECT_EQ(node->Health, health);
}

TEST_F(KorEngineTest, ReleasedListKeepsItsLastContentsAndNoLongerChanges)
{
    KorEntity& a = MakeEntity("A");
    a.Add<Health>();
    KorEngine::AddEntity(a);
    auto old = KorEngine::GetNodes<HealthNode>();
    // Releasing drops the family, so the engine no longer updates this list, but the caller's
    // pointer keeps it and its node for A. A later request builds a new list from what is
    // registered then, which is just B.
    KorEngine::ReleaseNodes(old);
    EXPECT_EQ(KorEngine::FamilyCount(), 0u);

    KorEntity& b = MakeEntity("B");
    b.Add<Health>();
    KorEngine::AddEntity(b);
    KorEngine::RemoveEntity(a);
    ASSERT_EQ(old->Count(), 1);
    EXPECT_EQ((*old)[0]->Entity, &a);

    auto fresh = KorEngine::GetNodes<HealthNode>();
    EXPECT_NE(fresh, old);
    ASSERT_EQ(fresh->Count(), 1);
    EXPECT_EQ((*fresh)[0]->Entity, &b);
}

TEST_F(KorEngineTest, ComponentEventHandlersSeeTheNodesOfTheirOwnChange)
{
    KorEntity& entity = MakeEntity("Knight");
    entity.Add<Health>();
    KorEngine::AddEntity(entity);
    auto fighters = KorEngine::GetNodes<FighterNode>();
    // Subscribed before and after registering: either way the engine has heard first.
    std::vector<int> seenOnAdd;
    std::vector<int> seenOnRemove;
    // Component events reach these handlers after the families are updated, so the arrival of
    // Armor shows 1 fighter and its removal 0. This is the reverse of the node events, which come
    // before the list changes.
    entity.EventComponentAdded.Add([&](KorEntity&, const Platform::TypeInfo&)
                                   { seenOnAdd.push_back(fighters->Count()); });
    entity.EventComponentRemoved.Add([&](KorEntity&, const Platform::TypeInfo&)
                                     { seenOnRemove.push_back(fighters->Count()); });

    entity.Add<Armor>();
    entity.Remove<Armor>();
    EXPECT_EQ(seenOnAdd, std::vector<int>{1});
    EXPECT_EQ(seenOnRemove, std::vector<int>{0});

    // Once unregistered, changes reach the handlers and no family.
    KorEngine::RemoveEntity(entity);
    entity.Add<Armor>();
    EXPECT_EQ(seenOnAdd, (std::vector<int>{1, 0}));
    EXPECT_EQ(fighters->Count(), 0);
}

TEST_F(KorEngineTest, RegisteringTwiceAndRemovingOnceLeavesOneListingBehind)
{
    KorEntity& entity = MakeEntity("Effect");
    entity.Add<Health>();
    auto nodes = KorEngine::GetNodes<HealthNode>();
    int addedEvents = 0;
    entity.EventAddedToEngine.Add([&](KorEntity&) { ++addedEvents; });
    // Each AddEntity makes a listing and raises the event, but the family still holds one node for
    // the entity.
    KorEngine::AddEntity(entity);
    KorEngine::AddEntity(entity);
    EXPECT_EQ(addedEvents, 2);
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ(KorEngine::ListingCount(entity), 2u);

    // One removal takes the node and clears the flag, yet it drops just one of the two listings.
    // IsAddedToEngine can thus be false while the engine still follows the entity.
    KorEngine::RemoveEntity(entity);
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_FALSE(entity.IsAddedToEngine());
    EXPECT_EQ(KorEngine::ListingCount(entity), 1u);
    EXPECT_EQ(KorEngine::EntityCount(), 1u);

    // The leftover listing still feeds existing families, and a new family finds it, once.
    entity.Add<Armor>();
    // Armor is no slot of HealthNode, but the component change makes the engine match the entity
    // again, and this brings its health node back.
    EXPECT_EQ(nodes->Count(), 1);
    auto fighters = KorEngine::GetNodes<FighterNode>();
    EXPECT_EQ(fighters->Count(), 1);
}

TEST_F(KorEngineTest, FamilyBuiltAfterDoubleRegistrationGetsOneNode)
{
    KorEntity& entity = MakeEntity("Effect");
    entity.Add<Health>();
    KorEngine::AddEntity(entity);
    KorEngine::AddEntity(entity);
    // Building the family meets the entity twice in the registration list and has to skip the
    // second listing, or the count would be 2.
    auto nodes = KorEngine::GetNodes<HealthNode>();
    EXPECT_EQ(nodes->Count(), 1);
    KorEngine::RemoveEntity(entity);
    EXPECT_EQ(nodes->Count(), 0);
}

TEST_F(KorEngineTest, NodeTypeWithTwoSlotsOfOneTypeFailsAtFirstRequest)
{
    // The exception text has to name the node type and the doubled component type, and the failed
    // request must leave no half-built family behind.
    try
    {
        KorEngine::GetNodes<TwinNode>();
        FAIL() << "expected KorFamilyException";
    }
    catch (const KorFamilyException& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("TwinNode"), std::string::npos) << message;
        EXPECT_NE(message.find("CoreTest.Health"), std::string::npos) << message;
        EXPECT_NE(message.find("Spare"), std::string::npos) << message;
    }
    EXPECT_EQ(KorEngine::FamilyCount(), 0u);
}

TEST_F(KorEngineTest, EntityDestroyedWhileRegisteredLeavesTheEngine)
{
    auto nodes = KorEngine::GetNodes<HealthNode>();
    for (bool active : {true, false})
    {
        Platform::SceneObject* object = world.CreateObject(active ? "Active" : "Inactive");
        object->SetActive(active); // an inactive object never wakes, so it gets no OnDestroy
        object->AddComponent<Health>();
        auto* entity = object->AddComponent<KorEntity>();
        KorEngine::AddEntity(*entity);
        // Registered twice on purpose: destruction has to clear both listings, unlike
        // RemoveEntity, which takes one.
        KorEngine::AddEntity(*entity);
        ASSERT_EQ(nodes->Count(), 1);
        world.Destroy(*object);
        world.FlushDestroyed();
        EXPECT_EQ(nodes->Count(), 0) << (active ? "active" : "inactive");
        EXPECT_EQ(KorEngine::EntityCount(), 0u);
    }
    // A family built now walks the registration list: nothing dangling may be in it.
    EXPECT_EQ(KorEngine::GetNodes<FighterNode>()->Count(), 0);
}

TEST_F(KorEngineTest, ManyEntitiesComeAndGoInAnyOrder)
{
    auto nodes = KorEngine::GetNodes<HealthNode>();
    std::vector<KorEntity*> entities;
    for (int i = 0; i < 200; ++i)
    {
        KorEntity& entity = MakeEntity("E" + std::to_string(i));
        entity.Add<Health>();
        KorEngine::AddEntity(entity);
        entities.push_back(&entity);
    }
    // Every other one leaves, then the rest in reverse: the list keeps the survivors in order.
    for (std::size_t i = 0; i < entities.size(); i += 2)
        KorEngine::RemoveEntity(*entities[i]);
    ASSERT_EQ(nodes->Count(), 100);
    // The even indices are gone, so position i holds entity 2 * i + 1: E1 comes first and E199
    // last.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ((*nodes)[i]->Entity, entities[static_cast<std::size_t>(2 * i + 1)]);
    auto late = KorEngine::GetNodes<FighterNode>();
    // The index is unsigned and goes 199, 197, down to 1; subtracting 2 from 1 wraps to a huge
    // value, which fails i < size() and ends the loop.
    for (std::size_t i = entities.size() - 1; i < entities.size(); i -= 2)
    {
        entities[i]->Add<Armor>();
        KorEngine::RemoveEntity(*entities[i]);
    }
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(late->Count(), 0);
    EXPECT_EQ(KorEngine::EntityCount(), 0u);
}

namespace
{
// Stage (entity)
//   A (entity)
//   Off (inactive, entity)
//     Hidden (entity)
//   Group (no entity)
//     B (entity)
//     Deep (no entity)
//       C (entity)
struct Stage
{
    KorEntity* a;
    KorEntity* off;
    KorEntity* hidden;
    KorEntity* b;
    KorEntity* c;
    KorEntity* root;
};

std::vector<std::string> RegisteredNames(const std::shared_ptr<KorNodeList<KorNode<Health>>>& aNodes)
{
    std::vector<std::string> names;
    for (int i = 0; i < aNodes->Count(); ++i)
        names.push_back((*aNodes)[i]->Entity->Name());
    return names;
}
} // namespace

class KorEngineHierarchyTest : public KorEngineFixture
{
protected:
    // Health on every entity means one node in the list for each registered one, so the list shows
    // exactly what a scan picked up.
    KorEntity& Make(const std::string& aName, Platform::SceneObject* aParent)
    {
        KorEntity& entity = MakeEntity(aName, aParent);
        entity.Add<Health>();
        return entity;
    }

    // Builds the tree above and asks for the list, but registers nothing, so every test starts
    // with an empty list.
    KorEngineHierarchyTest()
    {
        stage.root = &Make("Stage", nullptr);
        Platform::SceneObject* root = &stage.root->Object();
        stage.a = &Make("A", root);
        stage.off = &Make("Off", root);
        stage.hidden = &Make("Hidden", &stage.off->Object());
        // Off alone is switched off; Hidden is inactive merely through its parent.
        stage.off->Object().SetActive(false);
        Platform::SceneObject* group = world.CreateObject("Group", root);
        stage.b = &Make("B", group);
        stage.c = &Make("C", world.CreateObject("Deep", group));
        stageObject = root;
        nodes = KorEngine::GetNodes<KorNode<Health>>();
    }

    Stage stage{};
    Platform::SceneObject* stageObject = nullptr;
    std::shared_ptr<KorNodeList<KorNode<Health>>> nodes;
};

TEST_F(KorEngineHierarchyTest, ScanSkipsInactiveChildrenAndEverythingUnderThem)
{
    KorEngine::AddEntitiesFromHierarchy("Stage");
    // The scan goes depth first, parent before children, and passes through Group and Deep
    // although they carry no entity.
    EXPECT_EQ(RegisteredNames(nodes), (std::vector<std::string>{"Stage", "A", "B", "C"}));
    KorEngine::RemoveEntitiesFromHierarchy("Stage");
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(KorEngine::EntityCount(), 0u);
}

TEST_F(KorEngineHierarchyTest, AddEntityWithChildrenIncludesInactiveOnes)
{
    KorEngine::AddEntity(*stageObject, true);
    EXPECT_EQ(RegisteredNames(nodes), (std::vector<std::string>{"Stage", "A", "Off", "Hidden", "B", "C"}));
    KorEngine::RemoveEntity(*stage.a);
    // Registering A again puts it at the end of the list, not back in its old place after Stage.
    KorEngine::AddEntity(stage.a->Object(), false);
    EXPECT_EQ(nodes->LastOrNull()->Entity, stage.a);
}

TEST_F(KorEngineHierarchyTest, MissingContainerAssertsAndChangesNothing)
{
    LogCapture errors(LogCapture::Keep::Errors);
    int breaks = 0;
    // These settings are shared by the whole test program, so the old value is kept and put back
    // before the checks: a failed ASSERT leaves the function at once. The delegate also refers to
    // the local counter and has to be cleared before the test returns.
    const bool writeAssertions = A::writeAssertions;
    A::writeAssertions = true;
    A::debugBreakDelegate = [&] { ++breaks; };

    KorEngine::AddEntitiesFromHierarchy("Nowhere");
    KorEngine::AddEntitiesFromHierarchy("Stage");
    KorEngine::RemoveEntitiesFromHierarchy("Backstage");

    A::debugBreakDelegate = nullptr;
    A::writeAssertions = writeAssertions;
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Can't find `Nowhere` object on scene."), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("[KorEngine]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Can't find `Backstage` object on scene."), std::string::npos) << errors[1];
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(nodes->Count(), 4); // the removal by a wrong name took nothing away
}

TEST_F(KorEngineHierarchyTest, InactiveContainerIsNotFoundByName)
{
    stageObject->SetActive(false);
    const bool writeAssertions = A::writeAssertions;
    // Assertions are switched off for the one call, because an inactive Stage counts as missing
    // and the lookup would assert.
    A::writeAssertions = false;
    KorEngine::AddEntitiesFromHierarchy("Stage");
    A::writeAssertions = writeAssertions;
    EXPECT_EQ(nodes->Count(), 0);
}
