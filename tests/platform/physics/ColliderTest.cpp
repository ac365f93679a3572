/*
 * Checks when a collider takes part in a physics world. Adding an enabled collider to a live world
 * registers it, but rays can hit it once its shape has volume; until then it is left out and one
 * error names it. Queries notice moved transforms by themselves, whereas changed fields wait for
 * Step, Refresh or a move once the first step has run. The later tests cover the physics world's
 * own life: made after its colliders, destroyed before or after the world, or made twice for one
 * world.
 */
#include "PhysicsTestWorld.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Platform;

namespace
{
class Colliders : public ::testing::Test
{
protected:
    PhysicsTest::LogRecorder log;
    PhysicsTest::Scene scene;

    // Drops a ray from y = 10 to y = −10 at the given x and z. The query takes in pending changes
    // first, so a call can itself bring a collider in or move it.
    bool HitsAnything(const Vector3& aOrigin = {0, 10, 0})
    {
        RaycastHit hit;
        return scene.physics.Raycast(aOrigin, {0, -1, 0}, 20, Layers::All, hit);
    }
};
} // namespace

TEST_F(Colliders, ShapesWithoutVolumeAreReportedByNameAndLeftOut)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        std::function<Collider*(SceneObject&)> make;
    };
    // The cases spoil the shape through its fields, through a zero scale on the object, or through
    // mesh data such as index 7 with three positions.
    const std::vector<Case> cases = {
        {"FlatBox",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<BoxCollider>();
             c->SetSize({1, 0, 1});
             return c;
         }},
        {"InsideOutBox",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<BoxCollider>();
             c->SetSize({1, -1, 1});
             return c;
         }},
        {"NanBox",
         [nan](SceneObject& aO)
         {
             auto* c = aO.AddComponent<BoxCollider>();
             c->SetSize({nan, 1, 1});
             return c;
         }},
        {"Squashed",
         [](SceneObject& aO)
         {
             aO.GetTransform().SetLocalScale({1, 0, 1});
             return aO.AddComponent<BoxCollider>();
         }},
        {"Dot",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<SphereCollider>();
             c->SetRadius(0);
             return c;
         }},
        {"ThinPill",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<CapsuleCollider>();
             c->SetRadius(0);
             return c;
         }},
        {"Ghost",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<CharacterController>();
             c->SetRadius(-1);
             return c;
         }},
        {"EmptyMesh", [](SceneObject& aO) { return aO.AddComponent<MeshCollider>(); }},
        {"BrokenMesh",
         [](SceneObject& aO)
         {
             auto* c = aO.AddComponent<MeshCollider>();
             c->SetMesh({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, {0, 1, 7}});
             return c;
         }},
        {"FlatMesh",
         [](SceneObject& aO)
         {
             aO.GetTransform().SetLocalScale({0, 1, 1});
             auto* c = aO.AddComponent<MeshCollider>();
             c->SetMesh(CollisionMesh::GroundPlane(1, 1));
             return c;
         }},
    };
    for (const Case& test : cases)
    {
        // Built detached, so that the collider enters the world with its final fields.
        auto object = SceneObject::CreateDetached(test.name);
        Collider* collider = test.make(*object);
        scene.world.Adopt(std::move(object));
        EXPECT_FALSE(collider->IsInWorld()) << test.name;
        EXPECT_EQ(log.Count(LogSeverity::Error, {test.name, collider->GetType().name, "left out"}), 1u)
            << test.name;
    }
    // Registered and built are separate counts: the ten colliders stay known to the physics world,
    // so a later change can still bring them in, yet none is there to hit.
    EXPECT_EQ(scene.physics.BuiltColliderCount(), 0u);
    EXPECT_EQ(scene.physics.ColliderCount(), cases.size());
    EXPECT_FALSE(HitsAnything());
    scene.physics.Step(0.02f);
    EXPECT_EQ(log.Count(LogSeverity::Error, {"left out"}), cases.size())
        << "reported once, not at every sync";
}

TEST_F(Colliders, AFixedShapeJoinsAtTheNextStepOrRefresh)
{
    BoxCollider* box = scene.Box("Crate", {0, 0, 0}, {1, 0, 1});
    EXPECT_FALSE(HitsAnything()) << "a new collider's fields count at once";
    EXPECT_FALSE(box->IsInWorld());
    // The step ends the box's time as a new collider. From here a query compares transforms and
    // misses the new size until Refresh is called.
    scene.physics.Step(0.02f);
    box->SetSize({1, 1, 1});
    EXPECT_FALSE(HitsAnything()) << "after its first step a query looks for moves, not for edits";
    box->Refresh();
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_TRUE(HitsAnything());
    box->SetSize({1, 0, 1});
    scene.physics.Step(0.02f);
    EXPECT_FALSE(box->IsInWorld()) << "or at the next step";
    // The move and the new size both come before the query, which notices the move and then
    // rebuilds with the current size as well.
    box->GetTransform().SetPosition({0, 0.5f, 0});
    box->SetSize({1, 1, 1});
    EXPECT_TRUE(HitsAnything()) << "or when it moves";

    MeshCollider* mesh = scene.Object("Floor", {5, 0, 0})->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->IsInWorld());
    mesh->SetMesh(CollisionMesh::GroundPlane(1, 1));
    // The mesh was added after the last step, so its data still counts at once. At x = 5 the ray
    // is clear of the crate.
    EXPECT_TRUE(HitsAnything({5, 10, 0}));
}

TEST_F(Colliders, ANonFiniteTransformKeepsTheLastPose)
{
    BoxCollider* box = scene.Box("Crate", {0, 0, 0}, {1, 1, 1});
    // The box must stay hittable at the origin, its last finite place, with one error logged; the
    // next finite position is followed as usual.
    box->GetTransform().SetPosition({std::nanf(""), 0, 0});
    EXPECT_TRUE(HitsAnything());
    EXPECT_EQ(log.Count(LogSeverity::Error, {"Crate", "not finite"}), 1u);
    box->GetTransform().SetPosition({3, 0, 0});
    EXPECT_FALSE(HitsAnything());
    EXPECT_TRUE(HitsAnything({3, 10, 0}));
}

TEST_F(Colliders, FieldsAreReflectedForAssets)
{
    struct Case
    {
        const char* type;
        std::vector<const char*> fields;
    };
    // The names are plain strings, so renaming a field in its class needs the same change here.
    const Case cases[] = {
        {"Collider", {"center", "isTrigger"}},
        {"BoxCollider", {"size"}},
        {"SphereCollider", {"radius"}},
        {"CapsuleCollider", {"radius", "height"}},
        {"MeshCollider", {"mesh"}},
        {"CharacterController", {"radius", "height", "stepOffset", "slopeLimit", "skinWidth"}},
        {"CollisionMesh", {"positions", "uvs", "indices"}},
    };
    for (const Case& test : cases)
    {
        const TypeInfo* type = TypeRegistry::Find(test.type);
        ASSERT_NE(type, nullptr) << test.type;
        for (const char* field : test.fields)
            EXPECT_NE(type->FindField(field), nullptr) << test.type << "." << field;
    }
    EXPECT_TRUE(TypeRegistry::Find("CharacterController")->IsA(Collider::StaticType()));
    EXPECT_FALSE(Collider::StaticType().createComponent) << "abstract";
}

TEST_F(Colliders, AnInstantiatedCopyKeepsItsShapeAndJoinsOnItsOwn)
{
    auto prefab = SceneObject::CreateDetached("Crate");
    auto* box = prefab->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetCenter({0, 1, 0});
    box->isTrigger = true;
    auto* mesh = prefab->AddComponent<MeshCollider>();
    // Assigned straight to the field, without SetMesh. That is enough on a template, which is in
    // no world; the copy joins with the mesh it was given.
    mesh->mesh = CollisionMesh::GroundPlane(1, 2);
    EXPECT_EQ(scene.physics.ColliderCount(), 0u) << "a template takes no part";

    SceneObject* copy = scene.world.Instantiate(*prefab, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
    auto* copied = copy->GetComponent<BoxCollider>();
    EXPECT_EQ(copied->Size(), Vector3(2, 2, 2));
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_TRUE(copied->IsInWorld());
    EXPECT_TRUE(copy->GetComponent<MeshCollider>()->IsInWorld());
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, Layers::All, hit));
    // Size 2 around a centre at y = 1 puts the top at 2, in front of the mesh at 0. The hit also
    // shows that a query with default settings still finds a trigger.
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

TEST(PhysicsWorldLifetime, MadeLateItTakesInTheCollidersAlreadyEnabled)
{
    PhysicsTest::LogRecorder log;
    World world;
    BoxCollider* box = world.CreateObject("Crate")->AddComponent<BoxCollider>();
    world.CreateObject("Off")->AddComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(box->IsInWorld());
    // The constructor collects the enabled colliders already in the world; the disabled one is not
    // counted.
    PhysicsWorld physics(world);
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(&PhysicsWorld::Current(), &physics);
    EXPECT_EQ(PhysicsWorld::Of(world), &physics);
}

TEST(PhysicsWorldLifetime, EitherMayGoFirst)
{
    PhysicsTest::LogRecorder log;
    {
        World world;
        BoxCollider* box = world.CreateObject("Crate")->AddComponent<BoxCollider>();
        {
            // Physics goes first here: the box must drop its link to it, and toggling the box
            // afterwards has to work without a physics world.
            PhysicsWorld physics(world);
            EXPECT_TRUE(box->IsInWorld());
        }
        EXPECT_FALSE(box->IsInWorld());
        EXPECT_EQ(box->GetPhysicsWorld(), nullptr);
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
    {
        auto world = std::make_unique<World>();
        PhysicsWorld physics(*world);
        world->CreateObject("Crate")->AddComponent<BoxCollider>();
        // Left to scope, physics would be destroyed first, so reset forces the other order. The
        // physics world must then hold no collider of the dead world.
        world.reset();
        EXPECT_EQ(physics.ColliderCount(), 0u);
    }
}

TEST(PhysicsWorldLifetime, OneWorldHasOnePhysicsWorld)
{
    PhysicsTest::LogRecorder log;
    World world;
    PhysicsWorld first(world);
    // The second one logs an error and stays unattached; the world goes on handing its colliders
    // to the first.
    PhysicsWorld second(world);
    EXPECT_EQ(PhysicsWorld::Of(world), &first);
    EXPECT_EQ(log.Count(LogSeverity::Error, {"already has a physics world"}), 1u);
    world.CreateObject("Crate")->AddComponent<BoxCollider>();
    EXPECT_EQ(first.ColliderCount(), 1u);
    EXPECT_EQ(second.ColliderCount(), 0u);
}

TEST(PhysicsWorldLifetime, WorldsKeepTheirCollidersApart)
{
    PhysicsTest::LogRecorder log;
    World a;
    PhysicsWorld physicsA(a);
    World b;
    PhysicsWorld physicsB(b);
    a.CreateObject("InA")->AddComponent<BoxCollider>();
    EXPECT_EQ(physicsA.ColliderCount(), 1u);
    EXPECT_EQ(physicsB.ColliderCount(), 0u);
    // Current is the physics world made last, even though the last collider went to the other one.
    EXPECT_EQ(&PhysicsWorld::Current(), &physicsB);
}
