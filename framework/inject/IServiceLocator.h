#pragma once

#include "framework/inject/KorTypeId.h"

#include <string_view>

namespace Korvane
{
/// Looks services up by the type they were registered as.
class IServiceLocator
{
public:
    virtual ~IServiceLocator() = default;

    /// A pointer to aType (possibly null when null was registered). Throws KorInjectException when
    /// nothing is registered for the type and key.
    virtual void* Resolve(KorTypeId aType, std::string_view aKey = {}) = 0;

    template <class T>
    T* Resolve(std::string_view aKey = {})
    {
        return static_cast<T*>(Resolve(KorTypeOf<T>(), aKey));
    }
};
} // namespace Korvane
