/*
 * Keeps the scene tree consistent while objects move, switch on and off and gain components.
 * Ownership runs downward through child lists and component slots, while _parent and _scene are
 * plain back pointers that have to follow every move. _activeInHierarchy caches an object's own
 * flag combined with its ancestors', so a change flows down through RefreshActive. For an object
 * in a scene the World is told of activation, deactivation and new components; outside a scene
 * just the flags and links change.
 */
#include "platform/scene/SceneObject.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Platform
{
SceneObject::SceneObject(std::string aName) : _name(std::move(aName)), _transform(*this) {}

SceneObject::~SceneObject()
{
    // References read as none before anything of the tree goes; children first, so that nothing
    // below points at a component that is already gone.
    _lifetime.End();
    _children.Clear();
    _components.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string aName)
{
    return std::make_unique<SceneObject>(std::move(aName));
}

// The World is called only when the effective state changes: under an inactive parent just
// _activeSelf is stored, and it takes effect once the parent becomes active. The order differs by
// direction. Activate runs after the flags already read active, while Deactivate runs before they
// are cleared, so hooks on either path see the subtree as active.
void SceneObject::SetActive(bool aActive)
{
    if (_activeSelf == aActive)
        return;
    _activeSelf = aActive;
    const bool parentActive = _parent == nullptr || _parent->_activeInHierarchy;
    if (_scene == nullptr)
    {
        RefreshActive(parentActive);
        return;
    }
    World& world = _scene->GetWorld();
    if (aActive && parentActive)
    {
        RefreshActive(parentActive);
        world.Activate(*this);
    }
    else if (!aActive && _activeInHierarchy)
    {
        world.Deactivate(*this);
        RefreshActive(parentActive);
    }
}

// Applies to this object alone; children keep their own layer.
void SceneObject::SetLayer(int aLayer)
{
    _layer = std::clamp(aLayer, 0, 31);
}

// Updates flags only and calls no hooks, so callers pair it with the World. A child with
// _activeSelf true under an inactive parent gets true && false, which is false, and passes that
// false on to its own children.
void SceneObject::RefreshActive(bool aParentActive)
{
    _activeInHierarchy = aParentActive && _activeSelf;
    for (std::size_t i = 0; i < _children.Count(); ++i)
        _children.At(i).RefreshActive(_activeInHierarchy);
}

std::size_t SceneObject::SiblingIndex() const
{
    // A detached root is in no list: it is first among none.
    if (_parent == nullptr && _scene == nullptr)
        return 0;
    return (_parent != nullptr ? _parent->_children : _scene->_roots).IndexOf(*this);
}

SceneObject* SceneObject::FindChild(std::string_view aName) const
{
    for (std::size_t i = 0; i < _children.Count(); ++i)
        if (SceneObject& child = _children.At(i); child._name == aName)
            return &child;
    return nullptr;
}

// Empty parts are skipped, so "/Gun//FirePoint" finds the same object as "Gun/FirePoint", and an
// empty path returns this object. For "Gun/FirePoint" the first pass finds the slash at 3, steps
// to child "Gun" and leaves "FirePoint"; the second finds no slash, steps again and empties the
// path. There is no backtracking: if two siblings share a name, only the first is followed.
SceneObject* SceneObject::FindPath(std::string_view aPath) const
{
    const SceneObject* current = this;
    while (!aPath.empty() && current != nullptr)
    {
        const std::size_t slash = aPath.find('/');
        const std::string_view part = aPath.substr(0, slash);
        current = part.empty() ? current : current->FindChild(part);
        aPath = slash == std::string_view::npos ? std::string_view() : aPath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

// Needs a parent or a scene, because the object has to be taken out of one of their lists. The
// caller receives ownership, so dropping the result destroys the object. _scene is left as it was,
// and SetParent still reads it afterwards.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent()
{
    ObjectList& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    std::unique_ptr<SceneObject> self = siblings.Take(*this);
    _parent = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* aParent, bool aWorldPositionStays)
{
    if (aParent == _parent)
        return;
    // The walk starts at aParent itself, so parenting an object to itself is refused too. A cycle
    // would cut the subtree off from its scene and make every recursive walk endless.
    for (const SceneObject* p = aParent; p != nullptr; p = p->_parent)
        if (p == this)
        {
            EngineLog::Error("Can't parent `" + _name + "` under its own descendant `" + aParent->_name +
                             "`.");
            return;
        }
    // A detached root is owned by whoever holds its unique_ptr, so there is no list to take it
    // from.
    if (_parent == nullptr && _scene == nullptr)
    {
        EngineLog::Error("Can't reparent detached root `" + _name +
                         "`: add it with AddChild or World::Adopt.");
        return;
    }
    // Both must be in a scene or both outside one. Moving between two different live scenes passes
    // this test and is handled by SetSceneRecursive below.
    if (aParent != nullptr && (aParent->_scene == nullptr) != (_scene == nullptr))
    {
        EngineLog::Error("Can't parent `" + _name + "` across a template and a live scene.");
        return;
    }
    // Read before detaching, since world values are composed through the parent chain that is
    // about to change.
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const bool wasActive = _activeInHierarchy;

    std::unique_ptr<SceneObject> self = DetachFromParent();
    Scene* scene = aParent != nullptr ? aParent->_scene : _scene;
    if (aParent != nullptr)
    {
        _parent = aParent;
        aParent->_children.Append(std::move(self));
    }
    else
        scene->_roots.Append(std::move(self));
    if (scene != _scene)
        SetSceneRecursive(scene);

    _transform._dirty = false; // force the propagation below to reach the whole subtree
    _transform.MarkDirty();
    if (aWorldPositionStays)
        _transform.SetPositionAndRotation(position, rotation);

    // Hooks run only if the move changes the effective state. Moving an active object from an
    // active parent to an inactive one gives wasActive true and nowActive false, so Deactivate
    // runs first and the flags are cleared after it, in the same order as in SetActive.
    const bool parentActive = _parent == nullptr || _parent->_activeInHierarchy;
    const bool nowActive = parentActive && _activeSelf;
    if (_scene != nullptr && wasActive != nowActive)
    {
        if (nowActive)
        {
            RefreshActive(parentActive);
            _scene->GetWorld().Activate(*this);
        }
        else
        {
            _scene->GetWorld().Deactivate(*this);
            RefreshActive(parentActive);
        }
    }
    else
        RefreshActive(parentActive);
}

// In a live scene the World takes over ownership and linking. Otherwise the child is linked here
// and no hooks run. Its local position, rotation and scale stay as they are, so its world pose now
// follows this object, unlike SetParent, which keeps the world pose by default.
SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> aChild)
{
    if (_scene != nullptr)
        return _scene->GetWorld().Adopt(std::move(aChild), this);
    SceneObject* child = aChild.get();
    child->_parent = this;
    _children.Append(std::move(aChild));
    child->RefreshActive(_activeInHierarchy);
    child->_transform.MarkDirty();
    return child;
}

void SceneObject::SetSceneRecursive(Scene* aScene)
{
    _scene = aScene;
    for (std::size_t i = 0; i < _children.Count(); ++i)
        _children.At(i).SetSceneRecursive(aScene);
}

Component* SceneObject::AddComponent(const TypeInfo& aType)
{
    if (aType.kind != TypeKind::Component || !aType.createComponent)
    {
        EngineLog::Error("Can't add component `" + aType.name + "` to `" + _name +
                         "`: the type can't be created.");
        return nullptr;
    }
    return AttachComponent(std::unique_ptr<Component>(aType.createComponent()));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> aComponent)
{
    Component* component = aComponent.get();
    // Set before the World sees the component, so that Awake and OnEnable can already reach their
    // object.
    component->_object = this;
    // Objects mostly carry a few components: one allocation instead of three doublings.
    if (_components.empty())
        _components.reserve(4);
    // The slot keeps the type beside the pointer, so searches can test IsA without calling into
    // each component.
    const TypeInfo& type = component->GetType();
    _components.push_back(ComponentSlot{std::move(aComponent), &type});
    if (_scene != nullptr)
    {
        World& world = _scene->GetWorld();
        world.Register(*component);
        // On an inactive object the component is only registered; its Awake waits until the object
        // is activated.
        if (_activeInHierarchy)
            world.CallAwakeAndEnable(*component);
    }
    return component;
}

// Slots are in the order of attachment, so among several matches the one attached first wins.
Component* SceneObject::GetComponent(const TypeInfo& aType) const
{
    for (const ComponentSlot& slot : _components)
        if (slot.type->IsA(aType))
            return slot.get();
    return nullptr;
}

// An inactive object ends the search of its whole branch, which loses nothing because its
// descendants are inactive as well. A match on a nearer ancestor wins over one deeper down the
// same branch, but a deep match in an earlier child wins over a shallow one in a later child.
Component* SceneObject::GetComponentInChildren(const TypeInfo& aType, bool aIncludeInactive) const
{
    if (!aIncludeInactive && !_activeInHierarchy)
        return nullptr;
    if (Component* own = GetComponent(aType))
        return own;
    for (std::size_t i = 0; i < _children.Count(); ++i)
        if (Component* found = _children.At(i).GetComponentInChildren(aType, aIncludeInactive))
            return found;
    return nullptr;
}

// Takes no account of active flags: components on inactive objects are found too.
Component* SceneObject::GetComponentInParent(const TypeInfo& aType) const
{
    for (const SceneObject* o = this; o != nullptr; o = o->_parent)
        if (Component* found = o->GetComponent(aType))
            return found;
    return nullptr;
}

// Visits in the same order as GetComponentInChildren. aVisit must not add components to the object
// being visited, because growing the slot vector would invalidate the running loop.
void SceneObject::CollectComponents(const TypeInfo& aType, bool aIncludeInactive,
                                    const std::function<void(Component*)>& aVisit) const
{
    if (!aIncludeInactive && !_activeInHierarchy)
        return;
    for (const ComponentSlot& slot : _components)
        if (slot.type->IsA(aType))
            aVisit(slot.get());
    for (std::size_t i = 0; i < _children.Count(); ++i)
        _children.At(i).CollectComponents(aType, aIncludeInactive, aVisit);
}
} // namespace Platform
