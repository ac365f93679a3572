/*
 * Checks an entity as the way to the components of its scene object. Lookups search the object's
 * live components and accept derived types; Add attaches first and then raises its event; Remove
 * raises its event with the component's run-time type and marks the component for destruction at
 * the next flush. Position and rotation pass straight to the object's transform, and registration
 * with the engine drives the two engine events.
 */
#include "framework/core/KorEntity.h"
#include "CoreTestTypes.h"
#include "common/KorEngineFixture.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvane;
using CoreTest::Boost;
using CoreTest::Health;
using CoreTest::Speed;

using KorEntityTest = KorEngineFixture;

TEST_F(KorEntityTest, HasAndGetFindDerivedTypes)
{
    KorEntity& entity = MakeEntity("Runner");
    EXPECT_FALSE(entity.Has<Speed>());
    EXPECT_EQ(entity.Get<Speed>(), nullptr);
    // Attached through the object, not through the entity, and still found: lookups read the
    // object's own components.
    Boost* boost = entity.Object().AddComponent<Boost>();
    EXPECT_TRUE(entity.Has<Speed>());
    EXPECT_EQ(entity.Get<Speed>(), boost);
    EXPECT_FALSE(entity.Has<Health>());
    EXPECT_EQ(entity.Get<KorEntity>(), &entity);
}

TEST_F(KorEntityTest, AddAttachesAndRaisesWithTheType)
{
    KorEntity& entity = MakeEntity("Runner");
    std::vector<std::string> added;
    entity.EventComponentAdded.Add(
        [&](KorEntity& aEntity, const Platform::TypeInfo& aType)
        {
            EXPECT_EQ(&aEntity, &entity);
            EXPECT_TRUE(aEntity.Has(aType)); // already attached when the event runs
            added.push_back(aType.name);
        });
    Health* health = entity.Add<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(&health->Object(), &entity.Object());
    EXPECT_EQ(added, std::vector<std::string>{"CoreTest.Health"});
}

TEST_F(KorEntityTest, RemoveRaisesTheRunTimeTypeAndDestroysAtTheFlush)
{
    KorEntity& entity = MakeEntity("Runner");
    entity.Object().AddComponent<Boost>();
    std::vector<std::string> removed;
    entity.EventComponentRemoved.Add([&](KorEntity&, const Platform::TypeInfo& aType)
                                     { removed.push_back(aType.name); });

    Speed* speed = entity.Remove<Speed>();
    ASSERT_NE(speed, nullptr);
    // The lookup asked for Speed but the event says Boost, so a handler that compares types has to
    // allow for subclasses.
    EXPECT_EQ(removed, std::vector<std::string>{"CoreTest.Boost"});
    EXPECT_TRUE(speed->IsDestroyed());
    // The two are the entity itself and the Boost.
    EXPECT_EQ(entity.Object().Components().size(), 2u); // still there until the end of the frame
    // On its way out: no longer found, so nothing gets built on it.
    EXPECT_FALSE(entity.Has<Speed>());
    // The flush frees the component, so the speed pointer must not be used after it.
    world.FlushDestroyed();
    EXPECT_EQ(entity.Object().Components().size(), 1u);
}

TEST_F(KorEntityTest, RemoveIgnoresNullAndOtherObjectsComponents)
{
    KorEntity& entity = MakeEntity("A");
    KorEntity& other = MakeEntity("B");
    Health* foreign = other.Add<Health>();
    int events = 0;
    entity.EventComponentRemoved.Add([&](KorEntity&, const Platform::TypeInfo&) { ++events; });
    // No Health on A gives null and no event. A component of B is handed back as it came, still
    // alive; removing it has to go through its own entity.
    EXPECT_EQ(entity.Remove<Health>(), nullptr);
    EXPECT_EQ(entity.Remove(foreign), foreign);
    EXPECT_FALSE(foreign->IsDestroyed());
    EXPECT_EQ(events, 0);
}

namespace
{
// Keeps removed components alive instead of destroying them (a pool would do this).
class KeepingEntity : public KorEntity
{
    PLATFORM_COMPONENT(KeepingEntity, KorEntity)

public:
    std::vector<Platform::Component*> kept;

protected:
    // Replaces the destruction step alone: the base version is not called, so the component stays
    // alive after Remove.
    void DestroyComponent(Platform::Component& aComponent) override { kept.push_back(&aComponent); }
};
} // namespace
PLATFORM_DEFINE_TYPE(KeepingEntity, "CoreTest.KeepingEntity")

TEST_F(KorEntityTest, DestroyComponentCanBeReplaced)
{
    auto* entity = world.CreateObject("Keeper")->AddComponent<KeepingEntity>();
    Health* health = entity->Add<Health>();
    entity->Remove(health);
    EXPECT_EQ(entity->kept, std::vector<Platform::Component*>{health});
    EXPECT_FALSE(health->IsDestroyed());
}

TEST_F(KorEntityTest, PositionAndRotationGoThroughTheTransform)
{
    KorEntity& entity = MakeEntity("Mover");
    EXPECT_EQ(&entity.Transform(), &entity.Object().GetTransform());
    entity.SetPosition({1, 2, 3});
    EXPECT_EQ(entity.Object().GetTransform().Position(), Platform::Vector3(1, 2, 3));
    const Platform::Quaternion turn = Platform::Math::Euler(0, 90, 0);
    entity.SetRotation(turn);
    // Compares by angle because a quaternion and its negation are the same rotation, and rounding
    // may change the parts a little.
    EXPECT_NEAR(Platform::Math::Angle(entity.Rotation(), turn), 0.0f, 1e-3f);
}

TEST_F(KorEntityTest, EngineEventsFollowRegistration)
{
    KorEntity& entity = MakeEntity("E");
    std::vector<std::string> calls;
    entity.EventAddedToEngine.Add([&](KorEntity& aEntity)
                                  { calls.push_back(aEntity.IsAddedToEngine() ? "added:in" : "added:out"); });
    entity.EventRemovedFromEngine.Add(
        [&](KorEntity& aEntity)
        { calls.push_back(aEntity.IsAddedToEngine() ? "removed:in" : "removed:out"); });
    // The flag changes before the event goes out, so the handler sees it set on adding and already
    // cleared on removing.
    KorEngine::AddEntity(entity);
    KorEngine::RemoveEntity(entity);
    EXPECT_EQ(calls, (std::vector<std::string>{"added:in", "removed:out"}));
}
