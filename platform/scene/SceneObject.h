#pragma once

#include "platform/scene/BlockPool.h"
#include "platform/scene/ComponentSlot.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/ObjectList.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Component;
class Scene;
class World;

/// A node of a scene: name, active flag, layer (0–31), tag, transform, ordered children and
/// components. Parents own their children; a scene owns its root objects. A detached object
/// (a template) lives outside every scene: its components get no lifecycle calls.
class SceneObject
{
    PLATFORM_BLOCK_POOLED

public:
    explicit SceneObject(std::string aName);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    /// A new template object that belongs to no scene.
    static std::unique_ptr<SceneObject> CreateDetached(std::string aName);

    const std::string& Name() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs Awake (first time) and OnEnable down the subtree; deactivating runs OnDisable.
    void SetActive(bool aActive);
    int Layer() const { return _layer; }
    /// Layers outside 0–31 are clamped into that range.
    void SetLayer(int aLayer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string aTag) { _tag = std::move(aTag); }
    bool CompareTag(std::string_view aTag) const { return _tag == aTag; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* Parent() const { return _parent; }
    /// Moves this object under aParent (or to the root of its scene when null), at the end of
    /// aParent's children. With aWorldPositionStays the world pose is kept.
    void SetParent(SceneObject* aParent, bool aWorldPositionStays = true);
    /// Appends a detached tree as the last child and returns it (its lifecycle starts when live).
    SceneObject* AddChild(std::unique_ptr<SceneObject> aChild);
    std::size_t ChildCount() const { return _children.Count(); }
    SceneObject& Child(std::size_t aIndex) const { return _children.At(aIndex); }
    std::size_t SiblingIndex() const;
    /// A direct child by name, or null.
    SceneObject* FindChild(std::string_view aName) const;
    /// A descendant by path of names separated by '/', or null.
    SceneObject* FindPath(std::string_view aPath) const;

    Scene* GetScene() const { return _scene; }
    /// In a live scene of a world, so that its components are updated.
    bool IsLive() const { return _scene != nullptr; }
    bool IsDestroyed() const { return _destroyRequested; }
    /// Ends when the destruction is carried out (or the template is freed); Ref watches it.
    const Lifetime& GetLifetime() const { return _lifetime; }

    /// Attaches a new component. On a live active object Awake and OnEnable run at once.
    template <class T>
    T* AddComponent()
    {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    /// Null when the type is abstract or not a component type.
    Component* AddComponent(const TypeInfo& aType);
    /// Attaches a component made elsewhere (the asset reader); takes ownership.
    Component* AttachComponent(std::unique_ptr<Component> aComponent);

    /// The first component that is of aType or derived from it, or null.
    Component* GetComponent(const TypeInfo& aType) const;
    template <class T>
    T* GetComponent() const
    {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    /// Searches this object, then its descendants depth-first.
    Component* GetComponentInChildren(const TypeInfo& aType, bool aIncludeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const
    {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), aIncludeInactive));
    }
    /// Searches this object, then its parents.
    Component* GetComponentInParent(const TypeInfo& aType) const;
    template <class T>
    T* GetComponentInParent() const
    {
        return static_cast<T*>(GetComponentInParent(T::StaticType()));
    }
    /// Every component of aType on this object and, optionally, its descendants.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive = false) const
    {
        CollectComponents(T::StaticType(), aIncludeInactive,
                          [&aOut](Component* aC) { aOut.push_back(static_cast<T*>(aC)); });
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& aOut, bool aIncludeInactive = false) const
    {
        CollectComponents(T::StaticType(), aIncludeInactive,
                          [&aOut](Component* aC) { aOut.emplace_back(static_cast<T*>(aC)); });
    }
    const ComponentList& Components() const { return _components; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class ObjectList;

    void CollectComponents(const TypeInfo& aType, bool aIncludeInactive,
                           const std::function<void(Component*)>& aVisit) const;
    void SetSceneRecursive(Scene* aScene);
    void RefreshActive(bool aParentActive);
    std::unique_ptr<SceneObject> DetachFromParent();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    int _layer = 0;
    std::string _tag = "Untagged";
    Transform _transform;
    Lifetime _lifetime;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    ObjectList _children;
    std::size_t _listSlot = 0; // kept by the list that owns this object (its parent's or its scene's)
    ComponentList _components;
};
} // namespace Platform
