/*
 * Runs the life cycle of scene objects and their components, from joining a scene to being freed.
 * Adopt is the way in: it hands the object to a parent or a scene, registers the components of its
 * subtree, then runs Awake and OnEnable. From then on FixedUpdate, Update and LateUpdate walk
 * _perFrame, and Update also runs a pending Start. Destroy only flags and queues; FlushDestroyed,
 * called outside those walks, runs OnDisable and OnDestroy and frees the memory. DestroyScene
 * doesn't wait for the flush and frees its objects at once.
 */
#include "platform/scene/World.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace Platform
{
namespace
{
// The world Current() returns. A constructor replaces it and the destructor puts the earlier one
// back, so nested worlds have to end in reverse order of creation.
World* gCurrent = nullptr;
} // namespace

World::World() : _previous(gCurrent)
{
    gCurrent = this;
}

World::~World()
{
    // DestroyScene takes the scene out of _scenes, which ends this loop. It runs before gCurrent
    // is put back, so OnDestroy hooks still reach this world through Current() if it is the
    // current one.
    while (!_scenes.empty())
        DestroyScene(*_scenes.back());
    if (gCurrent == this)
        gCurrent = _previous;
}

World& World::Current()
{
    if (gCurrent == nullptr)
    {
        EngineLog::Error("No world exists yet; creating one for the rest of the run.");
        // Its constructor sets gCurrent, so the return below has a world to dereference.
        static World fallback;
    }
    return *gCurrent;
}

World* World::CurrentOrNull()
{
    return gCurrent;
}

Scene& World::CreateScene(std::string aName)
{
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(aName)));
    if (_activeScene == nullptr)
        _activeScene = _scenes.back().get();
    return *_scenes.back();
}

Scene* World::GetScene(std::string_view aName) const
{
    for (const auto& scene : _scenes)
        if (scene->Name() == aName)
            return scene.get();
    return nullptr;
}

Scene& World::ActiveScene() const
{
    // The scene is made on first need, hence the cast in a const method. CreateScene also makes it
    // the active one, so the next call returns the same scene.
    if (_activeScene == nullptr)
        return const_cast<World*>(this)->CreateScene("Untitled");
    return *_activeScene;
}

void World::SetActiveScene(Scene& aScene)
{
    _activeScene = &aScene;
}

void World::DestroyScene(Scene& aScene)
{
    // DestroyNow detaches the root, so the count falls. It is read again on every turn, so a root
    // added by a hook meanwhile is destroyed too.
    while (aScene.RootCount() > 0)
        DestroyNow(aScene.Root(aScene.RootCount() - 1));
    auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& aS) { return aS.get() == &aScene; });
    if (it == _scenes.end())
        return;
    // Holding the scene here until the method ends lets _scenes and _activeScene forget it before
    // its destructor runs.
    std::unique_ptr<Scene> doomed = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == doomed.get())
        _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

SceneObject* World::CreateObject(std::string aName, SceneObject* aParent, Scene* aScene)
{
    return Adopt(SceneObject::CreateDetached(std::move(aName)), aParent, aScene);
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> aObject, SceneObject* aParent, Scene* aScene)
{
    SceneObject* object = aObject.get();
    // A parent's scene wins over aScene; with neither given, the active scene is used, and created
    // if there is none.
    Scene* scene = aParent != nullptr ? aParent->GetScene() : (aScene != nullptr ? aScene : &ActiveScene());
    if (aParent != nullptr && scene == nullptr)
    {
        EngineLog::Error("Can't put `" + object->Name() + "` under template object `" + aParent->Name() +
                         "`.");
        // aObject still owns the object here, so returning frees it.
        return nullptr;
    }
    object->_parent = aParent;
    if (aParent != nullptr)
        aParent->_children.Append(std::move(aObject));
    else
        scene->_roots.Append(std::move(aObject));
    object->_transform.MarkDirty();
    object->SetSceneRecursive(scene);
    object->RefreshActive(aParent == nullptr || aParent->ActiveInHierarchy());

    // Register everything first so that Awake of one component already finds the others.
    // Registering calls no hook, so the scratch stack can't be in use by anyone else.
    std::vector<SceneObject*>& stack = _walkScratch;
    // Children are pushed in order but popped from the back: a root with children A and B
    // registers as root, B with its subtree, then A. Updates follow this order, while Activate
    // below wakes root, A, B.
    stack.assign(1, object);
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        ++_liveObjects;
        for (auto& component : current->_components)
            Register(*component);
        for (std::size_t i = 0; i < current->_children.Count(); ++i)
            stack.push_back(&current->_children.At(i));
    }
    // An inactive object stays registered without having any hook called; its Awake waits for a
    // later Activate.
    if (object->ActiveInHierarchy())
        Activate(*object);
    return object;
}

std::unique_ptr<SceneObject> World::Clone(const SceneObject& aSource)
{
    ObjectCloner cloner({&aSource});
    // Asking for the total count finishes the copy in a single step. The result belongs to no
    // scene and gets no hooks until Adopt takes it.
    cloner.Step(cloner.TotalCount());
    return std::move(cloner.TakeCopies().front());
}

SceneObject* World::Instantiate(const SceneObject& aSource, SceneObject* aParent)
{
    return Adopt(Clone(aSource), aParent);
}

SceneObject* World::Instantiate(const SceneObject& aSource, const Vector3& aPosition,
                                const Quaternion& aRotation, SceneObject* aParent)
{
    std::unique_ptr<SceneObject> copy = Clone(aSource);
    // The pose is a world pose, and Awake must already see it.
    Vector3 position = aPosition;
    Quaternion rotation = aRotation;
    if (aParent != nullptr)
    {
        const Transform& parent = aParent->GetTransform();
        // Converts to the parent's space. With an unrotated, unscaled parent at (10, 0, 0), a
        // wanted position of (12, 0, 0) becomes the local (2, 0, 0).
        position = parent.InverseTransformPoint(aPosition);
        // Parent rotation times this local one gives aRotation again; if both are the same quarter
        // turn, the local rotation is the identity.
        rotation = glm::inverse(parent.Rotation()) * aRotation;
    }
    copy->GetTransform().SetLocalPositionAndRotation(position, rotation);
    return Adopt(std::move(copy), aParent);
}

namespace
{
SceneObject* FindIn(SceneObject& aObject, std::string_view aName)
{
    // An inactive object hides its whole subtree, so the search doesn't go down into it.
    if (!aObject.ActiveInHierarchy())
        return nullptr;
    if (aObject.Name() == aName)
        return &aObject;
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i)
        if (SceneObject* found = FindIn(aObject.Child(i), aName))
            return found;
    return nullptr;
}
} // namespace

SceneObject* World::Find(std::string_view aName) const
{
    for (const auto& scene : _scenes)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (SceneObject* found = FindIn(scene->Root(i), aName))
                return found;
    return nullptr;
}

Component* World::FindComponent(const TypeInfo& aType) const
{
    // Walks the live list and not _perFrame, which lacks the data-only components. The match
    // registered earliest wins, and a derived type counts as a match.
    for (Component* component = _firstLive; component != nullptr; component = component->_nextLive)
        if (!component->_destroyRequested && component->IsActiveAndEnabled() &&
            component->GetType().IsA(aType))
            return component;
    return nullptr;
}

void World::Destroy(SceneObject& aObject)
{
    if (aObject._destroyRequested)
        return;
    // The whole subtree stops updating now; it is freed with its root at the flush. No hook runs
    // here, so the scratch stack is free.
    std::vector<SceneObject*>& stack = _walkScratch;
    stack.assign(1, &aObject);
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        // With the flag on the whole subtree, a later Destroy of one of these objects returns
        // early and isn't queued behind its root.
        current->_destroyRequested = true;
        for (std::size_t i = 0; i < current->_children.Count(); ++i)
            stack.push_back(&current->_children.At(i));
    }
    _destroyObjects.push_back(&aObject);
}

void World::Destroy(Component& aComponent)
{
    if (aComponent._destroyRequested)
        return;
    aComponent._destroyRequested = true;
    // The slot carries its own copy of the flag, so both have to be set together.
    for (ComponentSlot& slot : aComponent._object->_components)
        if (slot.get() == &aComponent)
            slot.destroyRequested = true;
    _destroyComponents.push_back(&aComponent);
}

template <class Hook>
void World::RunHook(Component& aComponent, const char* aHookName, Hook aHook)
{
    // A failing component is reported and the frame goes on, as a game engine does.
    try
    {
        // Callers set their state flags before coming here, so a hook that throws isn't tried
        // again: a failed Awake still counts as done.
        aHook();
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogSeverity::Error,
                         std::string(aHookName) + " of `" + aComponent.GetType().name + "` on `" +
                             aComponent.Object().Name() + "` failed: " + e.what(),
                         &aComponent);
    }
}

bool World::IsRunnable(const Component* aComponent)
{
    // The null test covers slots cleared by Unregister. The object's flag is tested as well
    // because destroying an object doesn't flag its components.
    return aComponent != nullptr && !aComponent->_destroyRequested &&
           !aComponent->_object->_destroyRequested && aComponent->IsActiveAndEnabled();
}

void World::FixedUpdate()
{
    // The count is fixed up front, so components added by a hook wait for the next pass.
    // Unregister clears a slot without removing it, so the other indices stay valid during the
    // walk.
    const std::size_t count = _perFrame.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = _perFrame[i];
        // A component gets no FixedUpdate until Update has run its Start.
        if (IsRunnable(c) && c->_started)
            RunHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void World::Update()
{
    const std::size_t count = _perFrame.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = _perFrame[i];
        if (!IsRunnable(c))
            continue;
        if (!c->_started)
        {
            c->_started = true;
            RunHook(*c, "Start", [c] { c->Start(); });
            // Start may have freed the component, for example by destroying its scene. The slot is
            // then null, and comparing it first keeps IsRunnable from reading freed memory.
            if (_perFrame[i] != c || !IsRunnable(c))
                continue;
        }
        RunHook(*c, "Update", [c] { c->Update(); });
    }
}

void World::LateUpdate()
{
    const std::size_t count = _perFrame.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = _perFrame[i];
        // A component added during Update, past that pass's count, hasn't started yet and is
        // skipped here too.
        if (IsRunnable(c) && c->_started)
            RunHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

void World::FlushDestroyed()
{
    // Destruction hooks may request more destruction; keep going until nothing is left. The
    // batch being carried out sits in a list taken from the scratch members and given back after,
    // so a warm frame allocates nothing and a hook that flushes again makes lists of its own.
    std::vector<Component*> components = std::move(_flushComponents);
    std::vector<SceneObject*> objects = std::move(_flushObjects);
    while (!_destroyComponents.empty() || !_destroyObjects.empty())
    {
        // The swap leaves the member list empty, so requests made by hooks collect there for the
        // next round. Components go before objects because DestroyComponentNow still needs the
        // owning object.
        components.swap(_destroyComponents);
        for (Component* component : components)
            if (component != nullptr)
                DestroyComponentNow(*component);
        components.clear();
        objects.swap(_destroyObjects);
        for (SceneObject* object : objects)
            if (object != nullptr)
                DestroyNow(*object);
        objects.clear();
    }
    _flushComponents = std::move(components);
    _flushObjects = std::move(objects);
    // Compacts once at least half the slots are null: with 10 slots, 4 nulls wait and 5 trigger
    // it. The first test keeps an empty list out.
    if (_perFrameNullSlots > 0 && _perFrameNullSlots * 2 >= _perFrame.size())
    {
        // Erasing keeps the relative order, so the update order doesn't change, but the stored
        // indices have to be renumbered to match.
        std::erase(_perFrame, nullptr);
        for (std::size_t i = 0; i < _perFrame.size(); ++i)
            _perFrame[i]->_perFrameIndex = static_cast<long>(i);
        _perFrameNullSlots = 0;
    }
}

void World::Register(Component& aComponent)
{
    aComponent._registered = true;
    // Appends to the tail of the doubly linked live list, which makes removal possible without a
    // search.
    aComponent._previousLive = _lastLive;
    aComponent._nextLive = nullptr;
    (_lastLive != nullptr ? _lastLive->_nextLive : _firstLive) = &aComponent;
    _lastLive = &aComponent;
    ++_liveComponents;
    if (aComponent.GetType().runsPerFrame)
    {
        aComponent._perFrameIndex = static_cast<long>(_perFrame.size());
        _perFrame.push_back(&aComponent);
    }
}

void World::Unregister(Component& aComponent)
{
    if (!aComponent._registered)
        return;
    aComponent._registered = false;
    (aComponent._previousLive != nullptr ? aComponent._previousLive->_nextLive : _firstLive) =
        aComponent._nextLive;
    (aComponent._nextLive != nullptr ? aComponent._nextLive->_previousLive : _lastLive) =
        aComponent._previousLive;
    aComponent._previousLive = nullptr;
    aComponent._nextLive = nullptr;
    --_liveComponents;
    if (aComponent._perFrameIndex >= 0)
    {
        // Only cleared, since a pass may be walking the list; FlushDestroyed removes the null
        // slots later.
        _perFrame[static_cast<std::size_t>(aComponent._perFrameIndex)] = nullptr;
        aComponent._perFrameIndex = -1;
        ++_perFrameNullSlots;
    }
}

void World::CallAwakeAndEnable(Component& aComponent)
{
    if (aComponent._destroyRequested)
        return;
    if (!aComponent._awoken)
    {
        // Set before the hook, so an Awake that leads back here doesn't run twice. A disabled
        // component still gets Awake, just not OnEnable.
        aComponent._awoken = true;
        RunHook(aComponent, "Awake", [&] { aComponent.Awake(); });
    }
    // Checked after Awake, which may have switched the component or its object off.
    if (aComponent._enabled && !aComponent._enabledNotified && aComponent.IsActiveAndEnabled())
    {
        aComponent._enabledNotified = true;
        RunHook(aComponent, "OnEnable", [&] { aComponent.OnEnable(); });
    }
}

void World::CallDisable(Component& aComponent)
{
    // Pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
    if (!aComponent._enabledNotified)
        return;
    aComponent._enabledNotified = false;
    RunHook(aComponent, "OnDisable", [&] { aComponent.OnDisable(); });
}

void World::Activate(SceneObject& aObject)
{
    if (!aObject.ActiveInHierarchy())
        return;
    // By index: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < aObject._components.size(); ++i)
        CallAwakeAndEnable(*aObject._components[i]);
    for (std::size_t i = 0; i < aObject._children.Count(); ++i)
        Activate(aObject._children.At(i));
}

void World::Deactivate(SceneObject& aObject)
{
    // Has to run while the objects still read as active; one already inactive is skipped together
    // with its children.
    if (!aObject.ActiveInHierarchy())
        return;
    for (std::size_t i = 0; i < aObject._components.size(); ++i)
        CallDisable(*aObject._components[i]);
    for (std::size_t i = 0; i < aObject._children.Count(); ++i)
        Deactivate(aObject._children.At(i));
}

void World::DestroyComponentNow(Component& aComponent)
{
    SceneObject& object = aComponent.Object();
    CallDisable(aComponent);
    // A component that never woke gets no OnDestroy.
    if (aComponent._awoken && !aComponent._destroyedNotified)
    {
        aComponent._destroyedNotified = true;
        RunHook(aComponent, "OnDestroy", [&] { aComponent.OnDestroy(); });
    }
    // Ended after the hooks, so references to the component still resolve while they run.
    aComponent._lifetime.End();
    Unregister(aComponent);
    auto& list = object._components;
    // Searched only now, because a hook may have added components and moved the slots. Erasing the
    // slot frees the component.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ComponentSlot& aSlot) { return aSlot.get() == &aComponent; });
    if (it != list.end())
        list.erase(it);
}

namespace
{
// The passes over a destroyed tree are bound by memory once a level outgrows the cache: ask for
// the objects a few steps ahead, and for the components of those a little nearer (their objects
// have arrived by then).
void PrefetchAhead(const std::vector<SceneObject*>& aObjects, std::size_t aAt)
{
    // At step 0 of 20 objects this asks for object 12 and for the components of object 4; from
    // step 8 on there is no object left at the far distance.
    constexpr std::size_t Far = 12;
    constexpr std::size_t Near = 4;
    if (aAt + Far < aObjects.size())
        __builtin_prefetch(&aObjects[aAt + Far]->Components());
    if (aAt + Near < aObjects.size())
        for (const ComponentSlot& slot : aObjects[aAt + Near]->Components())
            __builtin_prefetch(slot.get());
}
} // namespace

void World::DestroyNow(SceneObject& aObject)
{
    // Hooks for the whole subtree first, while every object still exists. A hook may destroy a
    // scene, which comes back here: the scratch list is taken while in use, so that call makes
    // its own.
    std::vector<SceneObject*> subtree = std::move(_subtreeScratch);
    subtree.assign(1, &aObject);
    // The list grows while it is walked, giving parents before children, level by level. Indexing
    // is needed because push_back may move the storage.
    for (std::size_t i = 0; i < subtree.size(); ++i)
    {
        PrefetchAhead(subtree, i);
        for (std::size_t j = 0; j < subtree[i]->_children.Count(); ++j)
            subtree.push_back(&subtree[i]->_children.At(j));
    }
    for (std::size_t at = 0; at < subtree.size(); ++at)
    {
        SceneObject* object = subtree[at];
        PrefetchAhead(subtree, at);
        for (std::size_t i = 0; i < object->_components.size(); ++i)
        {
            Component& component = *object->_components[i];
            CallDisable(component);
            if (component._awoken && !component._destroyedNotified)
            {
                component._destroyedNotified = true;
                RunHook(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    // Forget pending requests that point into the subtree, then unregister and free it.
    for (std::size_t at = 0; at < subtree.size(); ++at)
    {
        SceneObject* object = subtree[at];
        PrefetchAhead(subtree, at);
        // Queued objects carry this flag, so the search through the queue is spared for the rest.
        // Entries become null instead of being erased, and the flush skips them.
        if (object->_destroyRequested)
            std::replace(_destroyObjects.begin(), _destroyObjects.end(), object,
                         static_cast<SceneObject*>(nullptr));
        object->_lifetime.End();
        for (auto& component : object->_components)
        {
            component->_lifetime.End();
            if (component->_destroyRequested)
                std::replace(_destroyComponents.begin(), _destroyComponents.end(), component.get(),
                             static_cast<Component*>(nullptr));
            Unregister(*component);
        }
        --_liveObjects;
    }
    subtree.clear();
    // Given back empty but with its capacity, before the objects it pointed to are freed.
    _subtreeScratch = std::move(subtree);
    // Detaching takes the object from its parent or scene and frees the subtree, so aObject must
    // not be used afterwards. With neither, there is no owner here to take it from.
    if (aObject._parent != nullptr || aObject._scene != nullptr)
        aObject.DetachFromParent();
}
} // namespace Platform
