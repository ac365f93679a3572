#pragma once

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"
#include "framework/inject/KorTypeId.h"

#include <memory>

namespace Korvane
{
/// A created object and the way to destroy it, for objects of a type known only by its id.
using KorObjectPtr = std::unique_ptr<void, void (*)(void*)>;

/// The process-wide injector, installed by the bootstrapper.
class KorInject
{
public:
    /// The installed injector, or null before the bootstrapper ran.
    static IInjector* Injector() { return _injector; }
    /// The installed injector seen as a container, or null when it is none.
    static IInjectContainer* Container() { return dynamic_cast<IInjectContainer*>(_injector); }
    /// aInjector is not owned; pass null to uninstall it.
    static void SetInjector(IInjector* aInjector) { _injector = aInjector; }

    /// Injects aObject through the installed injector and returns it. Throws KorInjectException
    /// when no injector is installed or a member cannot be resolved.
    template <class T>
    static T* Inject(T* aObject)
    {
        return RequireInjector().Inject(aObject);
    }

    /// Scene components are injected the same way; the name marks the call sites that do it.
    template <class T>
    static T* InjectMono(T* aComponent)
    {
        return Inject(aComponent);
    }

    /// A new instance of aType, already injected; the caller owns it. Throws KorInjectException
    /// when aType cannot be created or injected.
    static KorObjectPtr Setup(KorTypeId aType);

    template <class T>
    static std::unique_ptr<T> Setup()
    {
        KorObjectPtr object = Setup(KorTypeOf<T>());
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }

private:
    static IInjector& RequireInjector();

    static inline IInjector* _injector = nullptr;
};
} // namespace Korvane
