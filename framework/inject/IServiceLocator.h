#pragma once

#include "framework/inject/KorTypeId.h"

#include <memory>
#include <string_view>

namespace Korvane
{
/// Looks services up by the type they were registered as.
class IServiceLocator
{
public:
    virtual ~IServiceLocator() = default;

    /// A pointer to the shared service aType (possibly null when null was registered). Throws
    /// KorInjectException when nothing is registered for the type and key, and for a service made
    /// per resolution, which only ResolveShared hands out (a plain pointer would have no owner).
    virtual void* Resolve(KorTypeId aType, std::string_view aKey = {}) = 0;
    /// Any service: a new instance per resolution is owned by what is returned (and freed with
    /// its last copy); a shared service is only pointed at, and stays the container's.
    virtual std::shared_ptr<void> ResolveShared(KorTypeId aType, std::string_view aKey = {}) = 0;

    template <class T>
    T* Resolve(std::string_view aKey = {})
    {
        return static_cast<T*>(Resolve(KorTypeOf<T>(), aKey));
    }
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view aKey = {})
    {
        std::shared_ptr<void> service = ResolveShared(KorTypeOf<T>(), aKey);
        return std::shared_ptr<T>(service, static_cast<T*>(service.get()));
    }
};
} // namespace Korvane
