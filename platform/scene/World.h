#pragma once

#include "platform/math/Math.h"
#include "platform/scene/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Component;
class Scene;
class SceneObject;

/// Every loaded scene and every live component. The frame loop calls FixedUpdate, Update,
/// LateUpdate and then FlushDestroyed each frame. One world is current at a time (the latest
/// constructed one that still lives); static-style callers reach it through Current().
class World
{
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static World* CurrentOrNull();

    /// A new empty scene; the first one becomes the active scene.
    Scene& CreateScene(std::string aName);
    Scene* GetScene(std::string_view aName) const;
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t aIndex) const { return *_scenes[aIndex]; }
    /// New objects without a parent go to the active scene.
    Scene& ActiveScene() const;
    void SetActiveScene(Scene& aScene);
    /// Destroys every object of the scene now (OnDisable, OnDestroy) and forgets the scene.
    void DestroyScene(Scene& aScene);

    /// A new live object under aParent, or at the root of aScene (the active scene when null).
    SceneObject* CreateObject(std::string aName, SceneObject* aParent = nullptr, Scene* aScene = nullptr);
    /// Puts a detached tree into aScene (the active scene when null) and starts its lifecycle.
    SceneObject* Adopt(std::unique_ptr<SceneObject> aObject, SceneObject* aParent = nullptr,
                       Scene* aScene = nullptr);
    /// Deep copy of aSource (a template or a live object) under aParent. References between objects
    /// and components of the copied tree are remapped to the copy; others are kept.
    SceneObject* Instantiate(const SceneObject& aSource, SceneObject* aParent = nullptr);
    SceneObject* Instantiate(const SceneObject& aSource, const Vector3& aPosition,
                             const Quaternion& aRotation, SceneObject* aParent = nullptr);
    /// A detached deep copy (used to build templates from templates).
    static std::unique_ptr<SceneObject> Clone(const SceneObject& aSource);

    /// The first object named aName that is active in its hierarchy, scenes in load order,
    /// depth-first; null when none.
    SceneObject* Find(std::string_view aName) const;
    /// The first active-and-enabled component of aType (or derived) in any scene.
    Component* FindComponent(const TypeInfo& aType) const;
    template <class T>
    T* FindComponent() const
    {
        return static_cast<T*>(FindComponent(T::StaticType()));
    }

    /// Marks for destruction at the end of the frame (FlushDestroyed); children go with it.
    void Destroy(SceneObject& aObject);
    void Destroy(Component& aComponent);

    void FixedUpdate();
    void Update();
    void LateUpdate();
    /// Carries out the destructions requested since the last call.
    void FlushDestroyed();

    std::size_t LiveObjectCount() const { return _liveObjects; }
    std::size_t LiveComponentCount() const { return _liveComponents; }

private:
    friend class SceneObject;
    friend class Component;

    static bool IsRunnable(const Component* aComponent);
    void Register(Component& aComponent);
    void Unregister(Component& aComponent);
    /// Runs Awake/OnEnable for the components that should now be enabled, down the subtree.
    void Activate(SceneObject& aObject);
    void Deactivate(SceneObject& aObject);
    void CallAwakeAndEnable(Component& aComponent);
    void CallDisable(Component& aComponent);
    void DestroyNow(SceneObject& aObject);
    void DestroyComponentNow(Component& aComponent);
    template <class Hook>
    void RunHook(Component& aComponent, const char* aHookName, Hook aHook);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    // Every live component in registration order, linked through the components themselves:
    // leaving is an unlink, with no list slot to renumber when others move up.
    Component* _firstLive = nullptr;
    Component* _lastLive = nullptr;
    std::size_t _liveComponents = 0;
    // The components whose type runs per frame (TypeInfo::runsPerFrame), in registration order,
    // walked by index every frame. Null slots are squeezed out in FlushDestroyed once they are
    // at least half of the list, so the cost of a squeeze is never more than twice the slots
    // it drops.
    std::vector<Component*> _perFrame;
    std::size_t _perFrameNullSlots = 0;
    std::vector<SceneObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    // The batch FlushDestroyed is carrying out (see there).
    std::vector<Component*> _flushComponents;
    std::vector<SceneObject*> _flushObjects;
    // Reused so that making and destroying objects does not allocate a list each time.
    std::vector<SceneObject*> _walkScratch;
    std::vector<SceneObject*> _subtreeScratch;
    std::size_t _liveObjects = 0;
    World* _previous = nullptr;
};
} // namespace Platform
