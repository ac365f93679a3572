// How the physics world keeps up with edits, moves and removals without looking at every collider.
#include "PhysicsTestWorld.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace Platform;

namespace
{
// Distance from y = 10 straight down to the first collider at (aX, aZ), or -1.
float DropDistance(PhysicsWorld& aPhysics, float aX, float aZ = 0)
{
    RaycastHit hit;
    return aPhysics.Raycast({aX, 10, aZ}, {0, -1, 0}, 20, Layers::All, hit) ? hit.distance : -1.0f;
}
} // namespace

// Every setter of a shape field is seen by the next step, on a collider that has stepped before
// (so it is no longer checked by every query) and that does not move.
TEST(PhysicsSync, EveryShapeEditIsPickedUpAtTheNextStep)
{
    struct Case
    {
        const char* name;
        std::function<Collider*(SceneObject&)> make;
        std::function<void(Collider&)> edit;
        float before, after; // drop distance from y = 10 onto the shape at the origin
        float x = 0;         // where the ray comes down
    };
    const Case cases[] = {
        {"box size", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             static_cast<BoxCollider&>(c).SetSize({1, 4, 1});
         },
         9.5f, 8},
        {"centre", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             c.SetCenter({0, 3, 0});
         },
         9.5f, 6.5f},
        {"sphere radius", [](SceneObject& o) { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(2); }, 9.5f, 8},
        {"capsule radius", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).SetRadius(0.25f); }, 9.2f, -1, 0.4f},
        {"capsule height", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).SetHeight(6); }, 9, 7},
        {"controller height", [](SceneObject& o) { return o.AddComponent<CharacterController>(); },
         [](Collider& c) { static_cast<CharacterController&>(c).SetHeight(4); }, 9, 8},
        {"controller radius", [](SceneObject& o) { return o.AddComponent<CharacterController>(); },
         [](Collider& c) { static_cast<CharacterController&>(c).SetRadius(1.5f); }, 9, 8.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        PhysicsTest::Scene scene;
        Collider* collider = test.make(*scene.Object("Shape"));
        // Many others, so that a step that looked at everything would not be what is tested.
        for (int i = 0; i < 50; ++i)
            scene.Box("Other", {20.0f + static_cast<float>(i) * 3, 0, 0}, {1, 1, 1});
        scene.physics.Step(0.02f);
        EXPECT_NEAR(DropDistance(scene.physics, test.x), test.before, 1e-3f);
        test.edit(*collider);
        EXPECT_NEAR(DropDistance(scene.physics, test.x), test.before, 1e-3f) << "queries wait for the step";
        scene.physics.Step(0.02f);
        EXPECT_NEAR(DropDistance(scene.physics, test.x), test.after, 1e-3f) << "the step applied the edit";
    }
}

// Colliders leave in random orders (first, last, middle, either of two on one object, both at
// once), with steps in between and before the first step; after each removal every ray sees
// exactly the ones left and the count agrees, also once the world has closed the holes the
// removals left.
TEST(PhysicsSync, RemovalInAnyOrderKeepsQueriesRight)
{
    PhysicsTest::LogRecorder log;
    // A crate of one short box, every third one with a tall box on the same object.
    struct Crate
    {
        BoxCollider* low;
        BoxCollider* high;
        bool destroyed = false;
        bool moved = false; // one of its two colliders left, then the object moved to z = 1
    };
    for (const unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PhysicsTest::Scene scene;
        std::mt19937 random(seed);
        // New colliders leaving before they ever stepped.
        std::vector<BoxCollider*> early;
        for (int i = 0; i < 12; ++i)
            early.push_back(scene.Box("Early", {static_cast<float>(i) * 2, 0, -10}, {1, 1, 1}));
        std::vector<int> earlyOrder{0, 11, 5, 6, 1, 10};
        for (int i : earlyOrder)
            early[static_cast<std::size_t>(i)]->SetEnabled(false);

        constexpr int count = 60;
        std::vector<Crate> crates;
        for (int i = 0; i < count; ++i)
        {
            BoxCollider* low = scene.Box("Crate", {static_cast<float>(i) * 2, 0, 0}, {1, 1, 1});
            BoxCollider* high = nullptr;
            if (i % 3 == 0)
            {
                high = low->Object().AddComponent<BoxCollider>();
                high->SetSize({0.5f, 4, 0.5f});
            }
            crates.push_back({low, high});
        }
        scene.physics.Step(0.02f);
        for (std::size_t i = 0; i < early.size(); ++i)
        {
            const bool left =
                std::find(earlyOrder.begin(), earlyOrder.end(), static_cast<int>(i)) != earlyOrder.end();
            EXPECT_NEAR(DropDistance(scene.physics, static_cast<float>(i) * 2, -10), left ? -1.0f : 9.5f,
                        1e-3f)
                << "early " << i;
        }

        std::vector<std::size_t> order(crates.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        std::size_t colliders = scene.physics.ColliderCount();
        for (std::size_t step = 0; step < order.size(); ++step)
        {
            Crate& crate = crates[order[step]];
            if (crate.high != nullptr && step % 3 != 2)
            {
                // Either the first or the second collider of the object leaves; the other follows it.
                (step % 3 == 0 ? crate.low : crate.high)->SetEnabled(false);
                crate.low->GetTransform().SetPosition(crate.low->GetTransform().Position() +
                                                      Vector3(0, 0, 1));
                crate.moved = true;
                colliders -= 1;
            }
            else
            {
                scene.world.Destroy(crate.low->Object());
                scene.world.FlushDestroyed();
                crate.destroyed = true;
                colliders -= crate.high != nullptr ? 2 : 1;
            }
            ASSERT_EQ(scene.physics.ColliderCount(), colliders);
            if (step % 7 == 0)
                scene.physics.Step(0.02f);
            for (std::size_t j = 0; j < crates.size(); ++j)
            {
                const Crate& other = crates[j];
                const float x = static_cast<float>(j) * 2;
                const bool here = !other.destroyed && !other.moved;
                ASSERT_NEAR(DropDistance(scene.physics, x), here ? (other.high != nullptr ? 8 : 9.5f) : -1.0f,
                            1e-3f)
                    << "crate " << j << " after " << step;
                if (other.moved)
                {
                    const bool highStayed = other.high->IsActiveAndEnabled();
                    ASSERT_NEAR(DropDistance(scene.physics, x, 1), highStayed ? 8 : 9.5f, 1e-3f)
                        << "crate " << j << " moved with what is left of it";
                }
            }
        }
        std::size_t stayed = early.size() - earlyOrder.size();
        for (const Crate& crate : crates)
            stayed += crate.moved ? 1 : 0;
        EXPECT_EQ(scene.physics.ColliderCount(), stayed);
    }
}

// Moves reach the queries through the transforms' journal; when the journal was emptied before a
// world read it (several physics worlds share it, and it is bounded), that world looks at all of
// its colliders instead.
TEST(PhysicsSync, MovesAreSeenEvenWhenTheJournalOverflowed)
{
    PhysicsTest::LogRecorder log;
    PhysicsTest::Scene a;
    PhysicsTest::Scene b;
    BoxCollider* busy = a.Box("Busy", {0, 0, 0}, {1, 1, 1});
    BoxCollider* quiet = b.Box("Quiet", {0, 0, 0}, {1, 1, 1});
    SceneObject* parent = b.Object("Parent");
    BoxCollider* child = b.Box("Child", {10, 0, 0}, {1, 1, 1});
    child->Object().SetParent(parent);
    a.physics.Step(0.02f);
    b.physics.Step(0.02f);
    ASSERT_NEAR(DropDistance(b.physics, 0), 9.5f, 1e-3f);

    quiet->GetTransform().SetPosition({3, 0, 0});
    parent->GetTransform().SetPosition({0, 0, 5}); // the child moves with it
    for (int i = 0; i < 5000; ++i)
    {
        busy->GetTransform().SetPosition({0, static_cast<float>(i % 2), 0});
        ASSERT_GT(DropDistance(a.physics, 0), 0.0f);
    }
    EXPECT_LT(DropDistance(b.physics, 0), 0.0f);
    EXPECT_NEAR(DropDistance(b.physics, 3), 9.5f, 1e-3f);
    EXPECT_NEAR(DropDistance(b.physics, 10, 5), 9.5f, 1e-3f);

    // And the plain case: a move of each, read in turn.
    quiet->GetTransform().SetPosition({6, 0, 0});
    busy->GetTransform().SetPosition({6, 0, 0});
    EXPECT_NEAR(DropDistance(a.physics, 6), 9.5f, 1e-3f);
    EXPECT_NEAR(DropDistance(b.physics, 6), 9.5f, 1e-3f);
    EXPECT_LT(DropDistance(b.physics, 3), 0.0f);
}
