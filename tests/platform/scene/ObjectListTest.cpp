// A parent's children and a scene's root objects keep their order while objects leave in any
// order (destroyed, or moved to another parent), checked against a plain vector.

#include "platform/log/EngineLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
// What a list of objects must read as: the survivors in the order they were added.
std::vector<std::string> Names(const std::vector<SceneObject*>& aObjects)
{
    std::vector<std::string> names;
    for (const SceneObject* object : aObjects)
        names.push_back(object->Name());
    return names;
}

std::vector<std::string> ChildNames(const SceneObject& aParent)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < aParent.ChildCount(); ++i)
        names.push_back(aParent.Child(i).Name());
    return names;
}

std::vector<std::string> RootNames(const Scene& aScene)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < aScene.RootCount(); ++i)
        names.push_back(aScene.Root(i).Name());
    return names;
}

struct LeaveCase
{
    const char* name;
    unsigned seed;
    int count;
    bool flushEachTime; // the world carries out each destruction at once, or all at the end
};
} // namespace

TEST(ObjectListTest, ChildrenAndRootsKeepTheirOrderWhileObjectsLeave)
{
    EngineLog::SetConsoleEnabled(false);
    const LeaveCase cases[] = {
        {"a few, each destruction at once", 1, 6, true},
        {"many, destructions at the frame's end", 2, 80, false},
        {"many, each destruction at once", 3, 80, true},
        {"many more, at the frame's end", 4, 300, false},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Scene& scene = world.CreateScene("Level");
        SceneObject* parent = world.CreateObject("Parent", nullptr, &scene);
        SceneObject* elsewhere = world.CreateObject("Elsewhere", nullptr, &scene);
        std::vector<SceneObject*> children;
        std::vector<SceneObject*> roots{parent, elsewhere};
        for (int i = 0; i < c.count; ++i)
        {
            children.push_back(world.CreateObject("C" + std::to_string(i), parent));
            roots.push_back(world.CreateObject("R" + std::to_string(i), nullptr, &scene));
        }
        std::mt19937 random(c.seed);
        std::vector<SceneObject*> moved;
        // Out in a random order, some destroyed and some moved under another parent, with reads
        // (counts, indices, lookups) in between as the game does them.
        while (children.size() > 1)
        {
            const auto pick = static_cast<std::ptrdiff_t>(random() % children.size());
            SceneObject* child = children[static_cast<std::size_t>(pick)];
            children.erase(children.begin() + pick);
            if (random() % 3 == 0)
            {
                child->SetParent(elsewhere);
                moved.push_back(child);
            }
            else
                world.Destroy(*child);
            const auto rootPick = static_cast<std::ptrdiff_t>(2 + random() % (roots.size() - 2));
            if (roots.size() > 3)
            {
                world.Destroy(*roots[static_cast<std::size_t>(rootPick)]);
                roots.erase(roots.begin() + rootPick);
            }
            if (c.flushEachTime)
                world.FlushDestroyed();
            if (random() % 4 == 0)
            {
                world.FlushDestroyed();
                ASSERT_EQ(ChildNames(*parent), Names(children));
                ASSERT_EQ(RootNames(scene), Names(roots));
                for (std::size_t i = 0; i < children.size(); ++i)
                    ASSERT_EQ(children[i]->SiblingIndex(), i);
            }
        }
        world.FlushDestroyed();
        EXPECT_EQ(ChildNames(*parent), Names(children));
        EXPECT_EQ(ChildNames(*elsewhere), Names(moved));
        EXPECT_EQ(RootNames(scene), Names(roots));
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_EQ(moved[i]->SiblingIndex(), i);
        EXPECT_EQ(scene.FindRoot(roots.back()->Name()), roots.back());
        EXPECT_EQ(parent->FindChild(children.front()->Name()), children.front());
        // New arrivals come last, after the holes have gone.
        SceneObject* late = world.CreateObject("Late", parent);
        EXPECT_EQ(late->SiblingIndex(), children.size());
    }
    EngineLog::SetConsoleEnabled(true);
}
