/*
 * Loads and unloads scenes by name, at once or over several frames through a routine that returns
 * true when its work is over. Both kinds of load take the same path: ReadScene yields the root
 * objects of the asset file, an ObjectCloner copies them, and Activate adopts the copies into a
 * new scene of the world. An unload deactivates the roots, marks objects for destruction in
 * batches, and drops the scene once it has no roots. The per-frame budget, the list of unloading
 * scenes and the remembered file problems are file-level state shared between calls.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace Platform
{
namespace
{
// Read afresh on each step, so a new budget also applies to operations already running.
// SetObjectsPerFrame keeps it at 1 or more, because with 0 an unload would collect empty batches
// and never end.
std::size_t gObjectsPerFrame = SceneManager::DefaultObjectsPerFrame;
// Scenes whose unload has started: GetScene skips them and a second unload does not take them.
std::vector<const Scene*> gUnloading;

bool IsUnloading(const Scene* aScene)
{
    return std::find(gUnloading.begin(), gUnloading.end(), aScene) != gUnloading.end();
}

Scene* FindScene(const World& aWorld, std::string_view aSceneName)
{
    // Two scenes may carry the same name. If the first is being unloaded, the search goes on and
    // can return the second.
    for (std::size_t i = 0; i < aWorld.SceneCount(); ++i)
    {
        Scene& scene = aWorld.GetSceneAt(i);
        if (scene.Name() == aSceneName && !IsUnloading(&scene))
            return &scene;
    }
    return nullptr;
}

// The first problem each failed scene file logged when it was read (a failed file is not read
// again, so later loads tell the same story).
std::map<std::string, std::string, std::less<>> gProblems;

// aMessage with the asset root left out of the paths in it, so that it fits on a screen.
std::string WithoutRoot(std::string aMessage)
{
    const std::string root = Assets::Root().string() + "/";
    // After an erase the search resumes at the same index, because the rest of the text has moved
    // up to it. With the root "assets/", "assets/a assets/b" becomes "a b".
    for (std::size_t at = aMessage.find(root); at != std::string::npos; at = aMessage.find(root, at))
        aMessage.erase(at, root.size());
    return aMessage;
}

// The scene file's root objects, or an empty optional after logging why there are none and
// putting it in one line into aProblem.
std::optional<std::vector<const SceneObject*>> ReadScene(std::string_view aSceneName, std::string& aProblem)
{
    const std::string path = SceneManager::ResourcePath(aSceneName);
    std::string firstProblem;
    // The listener is registered only around LoadFile, so it picks up the first error logged
    // during that call. It refers to a local string and must be removed before this function
    // returns.
    const int listener = EngineLog::AddListener(
        [&firstProblem](LogSeverity aSeverity, std::string_view aMessage, const void*)
        {
            if (aSeverity == LogSeverity::Error && firstProblem.empty())
                firstProblem = aMessage;
        });
    const AssetFile* file = Assets::LoadFile(path);
    EngineLog::RemoveListener(listener);
    if (file == nullptr)
    {
        const std::filesystem::path filePath = Assets::Root() / (path + ".json");
        if (Assets::Exists(path))
        {
            // An empty firstProblem means this attempt logged no error, so the stored text stays
            // and is found again just below.
            if (!firstProblem.empty())
                gProblems[path] = WithoutRoot(firstProblem);
            const auto known = gProblems.find(path);
            aProblem = known != gProblems.end() ? known->second : "its file has errors";
            EngineLog::Error("Can't load scene `" + std::string(aSceneName) +
                             "`: its file has errors (see above).");
        }
        else
        {
            aProblem = "there is no " + WithoutRoot(filePath.string());
            EngineLog::Error("Can't load scene `" + std::string(aSceneName) + "`: there is no " +
                             filePath.string() + ".");
        }
        return std::nullopt;
    }
    // These pointers are borrowed: the asset file keeps ownership of its objects, and the callers
    // only clone from them.
    std::vector<const SceneObject*> roots;
    for (const auto& object : file->objects)
        roots.push_back(object.get());
    return roots;
}

// Takes ownership of detached trees and makes them roots in the given order. The scene is created
// even when there are no roots, and nothing here stops a second scene of the same name.
Scene& Activate(World& aWorld, std::string_view aSceneName, std::vector<std::unique_ptr<SceneObject>> aRoots)
{
    Scene& scene = aWorld.CreateScene(std::string(aSceneName));
    for (auto& root : aRoots)
        aWorld.Adopt(std::move(root), nullptr, &scene);
    return scene;
}

// Every object of the scene that is not yet marked for destruction, children before parents,
// at most aLimit of them.
void CollectLeavesFirst(SceneObject& aObject, std::vector<SceneObject*>& aOut, std::size_t aLimit)
{
    // The limit is tested again before the object itself is added, so a parent enters only when
    // its whole subtree was visited. With a limit of 2 and a parent of three leaves, the first
    // batch is two leaves and the next is the third leaf and the parent.
    for (std::size_t i = 0; i < aObject.ChildCount() && aOut.size() < aLimit; ++i)
        CollectLeavesFirst(aObject.Child(i), aOut, aLimit);
    if (aOut.size() < aLimit && !aObject.IsDestroyed())
        aOut.push_back(&aObject);
}

std::size_t CountObjects(const SceneObject& aObject)
{
    std::size_t count = 1;
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i)
        count += CountObjects(aObject.Child(i));
    return count;
}
} // namespace

std::string SceneManager::ResourcePath(std::string_view aSceneName)
{
    return "Scenes/" + std::string(aSceneName);
}

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    // With an error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "Scenes", error))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

Scene* SceneManager::LoadScene(std::string_view aSceneName, World& aWorld)
{
    std::string problem;
    const auto roots = ReadScene(aSceneName, problem);
    if (!roots)
        return nullptr;
    ObjectCloner cloner(*roots);
    // The total as the budget copies everything in one step, where the async load spends
    // gObjectsPerFrame per step.
    cloner.Step(cloner.TotalCount());
    return &Activate(aWorld, aSceneName, cloner.TakeCopies());
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view aSceneName)
{
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, std::string(aSceneName));
    // The world is fixed here, so the scene goes into it even if another world becomes current
    // meanwhile. The routine holds a plain pointer, so the world must outlive it.
    World* world = &World::Current();
    auto cloner = std::shared_ptr<ObjectCloner>();
    Routines::Start(
        [operation, world, cloner]() mutable
        {
            // The lambda is mutable and keeps its own cloner between steps; a null one means the
            // file has not been read yet.
            if (!cloner)
            {
                std::string problem;
                const auto roots = ReadScene(operation->SceneName(), problem);
                if (!roots)
                {
                    operation->Fail(std::move(problem));
                    return true;
                }
                cloner = std::make_shared<ObjectCloner>(*roots);
                return false;
            }
            if (!cloner->IsDone())
            {
                cloner->Step(gObjectsPerFrame);
                const std::size_t total = cloner->TotalCount();
                // With 64 of 256 objects copied this gives 0.225. An empty scene goes straight to
                // 0.9, which avoids dividing by zero.
                operation->SetProgress(total == 0 ? 0.9f
                                                  : 0.9f * static_cast<float>(cloner->CopiedCount()) /
                                                        static_cast<float>(total));
            }
            // The step that copies the last object falls through to here, so an allowed activation
            // happens in that same step. Otherwise later steps come back to this test without
            // copying anything more.
            if (!cloner->IsDone() || !operation->allowSceneActivation)
                return false;
            Scene& scene = Activate(*world, operation->SceneName(), cloner->TakeCopies());
            operation->Finish(&scene, false);
            return true;
        });
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view aSceneName)
{
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, std::string(aSceneName));
    World* world = &World::Current();
    Scene* scene = FindScene(*world, aSceneName);
    // The returned operation is already done, so a callback added to it by the caller runs at
    // once.
    if (scene == nullptr)
    {
        EngineLog::Error("Can't unload scene `" + std::string(aSceneName) + "`: it is not loaded.");
        operation->Fail("it is not loaded");
        return operation;
    }
    // Listed before the routine takes its first step, so GetScene stops finding the scene as soon
    // as this call is made.
    gUnloading.push_back(scene);
    // Both counters live on the heap because the lambda is not mutable and its captured copies are
    // const.
    auto total = std::make_shared<std::size_t>(0);
    auto destroyed = std::make_shared<std::size_t>(0);
    Routines::Start(
        [operation, world, scene, total, destroyed]
        {
            // A total of 0 marks the first step. That is why the count is raised to at least 1: an
            // empty scene would otherwise repeat this step forever.
            if (*total == 0)
            {
                // First frame: everything stops (OnDisable) before anything is destroyed.
                for (std::size_t i = 0; i < scene->RootCount(); ++i)
                    *total += CountObjects(scene->Root(i));
                *total = std::max<std::size_t>(*total, 1);
                for (std::size_t i = 0; i < scene->RootCount(); ++i)
                    scene->Root(i).SetActive(false);
                return false;
            }
            // World::Destroy only marks objects, so the roots go when the world flushes, and a
            // later step sees the empty scene. With 130 objects and a budget of 64, one step
            // deactivates, three destroy 64, 64 and 2, and the next removes the scene.
            if (scene->RootCount() == 0)
            {
                // A stale entry could hide a later scene that happens to get the same address.
                std::erase(gUnloading, scene);
                world->DestroyScene(*scene);
                operation->Finish(nullptr, false);
                return true;
            }
            std::vector<SceneObject*> batch;
            for (std::size_t i = 0; i < scene->RootCount() && batch.size() < gObjectsPerFrame; ++i)
                CollectLeavesFirst(scene->Root(i), batch, gObjectsPerFrame);
            for (SceneObject* object : batch)
                world->Destroy(*object);
            *destroyed += batch.size();
            // Stays below 1 because the scene still exists after the last batch is marked; Finish
            // sets the 1.
            operation->SetProgress(
                std::min(0.99f, static_cast<float>(*destroyed) / static_cast<float>(*total)));
            return false;
        });
    return operation;
}

Scene* SceneManager::GetScene(std::string_view aSceneName)
{
    World* world = World::CurrentOrNull();
    return world == nullptr ? nullptr : FindScene(*world, aSceneName);
}

std::size_t SceneManager::ObjectsPerFrame()
{
    return gObjectsPerFrame;
}

void SceneManager::SetObjectsPerFrame(std::size_t aCount)
{
    gObjectsPerFrame = std::max<std::size_t>(aCount, 1);
}
} // namespace Platform
