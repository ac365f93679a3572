#pragma once

#include "platform/scene/BlockPool.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/TypeInfo.h"

namespace Platform
{
class Collider;
class SceneObject;
class Transform;
class World;

/// Base of everything attached to a scene object. The world calls the hooks:
/// Awake once when the object is first active, OnEnable/OnDisable as it becomes active and enabled
/// or stops being so, Start before the first Update, FixedUpdate per fixed step, Update and
/// LateUpdate per frame, OnDestroy when the deferred destruction is carried out.
class Component
{
    PLATFORM_BLOCK_POOLED

public:
    using Super = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool aEnabled);
    /// Enabled, on an object that is active in its hierarchy, in a live scene.
    bool IsActiveAndEnabled() const;
    /// Destruction has been requested (it happens at the end of the frame).
    bool IsDestroyed() const { return _destroyRequested; }
    /// Ends when the destruction is carried out; Ref watches it.
    const Lifetime& GetLifetime() const { return _lifetime; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider entered a trigger on this object (called in the fixed step).
    virtual void OnTriggerEnter(Collider& /*aOther*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    Lifetime _lifetime;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledNotified = false; // OnEnable has run without a matching OnDisable
    bool _destroyRequested = false;
    bool _destroyedNotified = false;
    bool _registered = false; // in the world's list of live components
    // Neighbours in the world's list of live components, in registration order.
    Component* _previousLive = nullptr;
    Component* _nextLive = nullptr;
    long _perFrameIndex = -1; // slot in the world's list of components it runs every frame
};
} // namespace Platform

#include "platform/scene/SceneObject.h"

template <class T>
T* Platform::Component::GetComponent() const
{
    return _object->GetComponent<T>();
}
