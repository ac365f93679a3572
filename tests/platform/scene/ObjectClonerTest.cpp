/*
 * Checks copying several object trees in steps, with a budget of objects for each Step call. Step
 * returns true once everything is copied, and only then does TakeCopies hand out the new roots, in
 * the order the sources were given. Links between the source trees must lead to the copies, while
 * links to other objects stay.
 */
#include "SceneTestTypes.h"

#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;
using SceneTest::Linker;

namespace
{
// Two roots: A (with children A1, A2) and B; B links into A's tree, A1 links to an outsider.
struct TwoRoots
{
    std::unique_ptr<SceneObject> a = SceneObject::CreateDetached("A");
    std::unique_ptr<SceneObject> b = SceneObject::CreateDetached("B");
    std::unique_ptr<SceneObject> outsider = SceneObject::CreateDetached("Outsider");
    SceneObject* a1 = nullptr;
    SceneObject* a2 = nullptr;

    TwoRoots()
    {
        a1 = a->AddChild(SceneObject::CreateDetached("A1"));
        a2 = a->AddChild(SceneObject::CreateDetached("A2"));
        // This link crosses from one root to the other, so B's copy must find the copy of A2.
        b->AddComponent<Linker>()->object = a2;
        a1->AddComponent<Linker>()->object = outsider.get();
    }
};
} // namespace

TEST(ObjectCloner, CopiesWithinBudgetAndRemapsAcrossRoots)
{
    TwoRoots source;
    ObjectCloner cloner({source.a.get(), source.b.get()});
    // A, A1, A2 and B; the outsider is only linked to and does not count.
    ASSERT_EQ(cloner.TotalCount(), 4u);

    EXPECT_FALSE(cloner.Step(3));
    EXPECT_EQ(cloner.CopiedCount(), 3u);
    EXPECT_TRUE(cloner.TakeCopies().empty()) << "copies are handed out only when consistent";
    // One object is left, so a budget of 3 is more than enough.
    EXPECT_TRUE(cloner.Step(3));
    EXPECT_EQ(cloner.CopiedCount(), 4u);

    auto copies = cloner.TakeCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Name(), "A");
    EXPECT_EQ(copies[1]->Name(), "B");
    ASSERT_EQ(copies[0]->ChildCount(), 2u);
    EXPECT_EQ(copies[0]->Child(0).Name(), "A1");
    EXPECT_EQ(copies[0]->Child(1).Name(), "A2");

    EXPECT_EQ(copies[1]->GetComponent<Linker>()->object, &copies[0]->Child(1))
        << "cross-root link follows the copy";
    EXPECT_EQ(copies[0]->Child(0).GetComponent<Linker>()->object, source.outsider.get())
        << "links out of the copied set stay";
}

TEST(ObjectCloner, ZeroBudgetStillMakesProgress)
{
    TwoRoots source;
    ObjectCloner cloner({source.a.get()});
    std::size_t steps = 0;
    while (!cloner.Step(0))
        ++steps;
    // Only calls that return false are counted: the first two copy one object each, and the third
    // finishes and ends the loop.
    EXPECT_EQ(steps, 2u) << "one object per step for three objects";
}
