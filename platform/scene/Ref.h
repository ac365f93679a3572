#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Platform
{
class Component;
class SceneObject;
class Transform;

namespace Detail
{
std::weak_ptr<const void> Watch(const SceneObject* aObject);
std::weak_ptr<const void> Watch(const Component* aComponent);
/// A transform lives exactly as long as its object.
std::weak_ptr<const void> Watch(const Transform* aTransform);
[[noreturn]] void ThrowMissing(const char* aWhat);
} // namespace Detail

/// A reference to a scene object, a transform or a component that reads as none once its target
/// is destroyed (at the end of the frame that destroyed it, or when a template is freed). It
/// converts to a plain pointer, so it reads like one: `if (target)`, `Use(target)`. Dereferencing
/// a none reference throws instead of touching freed memory. Hold one wherever a pointer to
/// another object may outlive that object: component fields, cached members, services.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aTarget) : _target(aTarget)
    {
        if (aTarget != nullptr)
            _watch = Detail::Watch(aTarget);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& aOther) : Ref(aOther.Get())
    {
    }

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const { return _watch.expired() ? nullptr : _target; }
    operator T*() const { return Get(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    void Reset() { *this = Ref(); }

private:
    T& Checked() const
    {
        T* target = Get();
        if (target == nullptr)
            Detail::ThrowMissing(_target == nullptr ? "an unset reference" : "a destroyed object");
        return *target;
    }

    T* _target = nullptr;
    std::weak_ptr<const void> _watch;
};

/// What dereferencing a none Ref throws; a component's hook reports it and the frame goes on.
class MissingReference : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};
} // namespace Platform
