#pragma once

#include "framework/inject/KorTypeId.h"

#include <string_view>
#include <type_traits>

namespace Korvane
{
/// Converts a pointer to an implementing type into a pointer to the type it is looked up as.
using KorUpcastDelegate = void* (*)(void* aImplementation);

/// Registration of services. Keys are optional; the empty key stands for "no key".
class IInjectContainer
{
public:
    virtual ~IInjectContainer() = default;

    /// T as itself; a new instance per resolution.
    template <class T>
    void Register()
    {
        RegisterType(nullptr, KorTypeOf<T>(), Identity, {}, false, false, nullptr);
    }

    /// TInterface implemented by TImpl; a new instance per resolution.
    template <class TInterface, class TImpl>
    void Register(std::string_view aKey = {})
    {
        RegisterType(KorTypeOf<TInterface>(), KorTypeOf<TImpl>(), &Upcast<TInterface, TImpl>, aKey, false,
                     false, nullptr);
    }

    /// T as itself; one instance, created at the first resolution.
    template <class T>
    void RegisterSingleton()
    {
        RegisterType(nullptr, KorTypeOf<T>(), Identity, {}, true, false, nullptr);
    }

    /// T as itself, shared as aInstance (which the container does not own; null is accepted and
    /// is what members then receive).
    template <class T>
    void RegisterSingleton(T* aInstance, std::string_view aKey = {})
    {
        RegisterType(nullptr, KorTypeOf<T>(), Identity, aKey, true, true, aInstance);
    }

    /// TInterface implemented by TImpl; one instance, created at the first resolution.
    template <class TInterface, class TImpl>
    void RegisterSingleton(std::string_view aKey = {})
    {
        RegisterType(KorTypeOf<TInterface>(), KorTypeOf<TImpl>(), &Upcast<TInterface, TImpl>, aKey, true,
                     false, nullptr);
    }

    /// The step every registration shares. aInterface null means aType is looked up as itself.
    /// aInstance is used when aHasInstance is set. Throws KorInjectException.
    virtual void RegisterType(KorTypeId aInterface, KorTypeId aType, KorUpcastDelegate aUpcast,
                              std::string_view aKey, bool aIsSingleton, bool aHasInstance,
                              void* aInstance) = 0;

protected:
    static void* Identity(void* aImplementation) { return aImplementation; }

    template <class TInterface, class TImpl>
    static void* Upcast(void* aImplementation)
    {
        static_assert(std::is_base_of_v<TInterface, TImpl>,
                      "The implementation must derive from the interface");
        return static_cast<TInterface*>(static_cast<TImpl*>(aImplementation));
    }
};
} // namespace Korvane
