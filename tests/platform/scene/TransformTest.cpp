/*
 * Checks how position, rotation and scale pass from parent to child, how world-space setters are
 * turned into local values, and what reparenting keeps. Expected values are worked out by hand
 * from simple quarter turns and offsets, and compared with a tolerance. The last test covers state
 * on the objects themselves: activation through the hierarchy and the range of layers.
 */
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include "tests/common/VectorAssertions.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Transform, ChildFollowsParentPoseAndScale)
{
    World world;
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({0, 0, 1});
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
    // then moved by (10, 0, 0), which gives (12, 0, 0).
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});

    // Moving the parent again invalidates the child's cached matrix.
    parent->GetTransform().SetPosition({0, 5, 0});
    ExpectNear(child->GetTransform().Position(), {2, 5, 0});
    ExpectNear(child->GetTransform().InverseTransformPoint({2, 5, 0}), {0, 0, 0});
}

TEST(Transform, WorldSettersUnderARotatedParent)
{
    World world;
    SceneObject* parent = world.CreateObject("Parent");
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    SceneObject* child = world.CreateObject("Child", parent);
    child->GetTransform().SetPosition({3, 0, 0});
    // The parent's yaw takes +Z to +X, so world (3, 0, 0) has to be stored as local (0, 0, 3).
    ExpectNear(child->GetTransform().LocalPosition(), {0, 0, 3});
    // This is the identity in world space, so the setter has to cancel the parent's yaw for
    // Forward to be +Z again.
    child->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
    ExpectNear(child->GetTransform().Forward(), {0, 0, 1});
}

TEST(Transform, ReparentingKeepsWorldPoseAndVersionGrows)
{
    World world;
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    a->GetTransform().SetPosition({1, 2, 3});
    b->GetTransform().SetPosition({-5, 0, 0});
    const auto before = a->GetTransform().Version();
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), b);
    ExpectNear(a->GetTransform().Position(), {1, 2, 3});
    // World (1, 2, 3) minus the new parent's (-5, 0, 0) gives (6, 2, 3).
    ExpectNear(a->GetTransform().LocalPosition(), {6, 2, 3});
    b->GetTransform().SetPosition({0, 0, 0});
    EXPECT_GT(a->GetTransform().Version(), before);

    // With b at the origin, the local and world positions of a are both (6, 2, 3) when it is
    // detached.
    a->SetParent(nullptr, false);
    EXPECT_EQ(a->Parent(), nullptr);
    ExpectNear(a->GetTransform().Position(), {6, 2, 3});
}

TEST(Transform, RefusesCycles)
{
    World world;
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B", a);
    b->SetParent(a);
    a->SetParent(b); // would make a loop: refused
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST(Transform, LookAtAndFindByPath)
{
    World world;
    SceneObject* root = world.CreateObject("Root");
    SceneObject* gun = world.CreateObject("Gun", root);
    world.CreateObject("FirePoint", gun);
    // The path starts below root, so root's own name is not part of it.
    ASSERT_NE(root->GetTransform().Find("Gun/FirePoint"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("Gun/Nope"), nullptr);
    gun->GetTransform().LookAt({0, 0, -10});
    ExpectNear(gun->GetTransform().Forward(), {0, 0, -1});
}

TEST(SceneObject, ActivationPropagatesDownAndLayerIsClamped)
{
    World world;
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B", a);
    a->SetActive(false);
    // A child keeps its own flag when a parent is switched off; only the combined state changes,
    // so it comes back by itself with the parent.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    // Layers run from 0 to 31: 40 becomes 31 and -2 becomes 0.
    b->SetLayer(40);
    EXPECT_EQ(b->Layer(), 31);
    b->SetLayer(-2);
    EXPECT_EQ(b->Layer(), 0);
}
