#pragma once

#include "framework/inject/KorTypeId.h"

namespace Korvane
{
/// Fills the marked members of objects with registered services.
class IInjector
{
public:
    virtual ~IInjector() = default;

    /// Fills aObject, a pointer to an object of exactly aType, and returns it. Throws
    /// KorInjectException at the first member whose service cannot be resolved.
    virtual void* Inject(KorTypeId aType, void* aObject) = 0;

    template <class T>
    T* Inject(T* aObject)
    {
        return static_cast<T*>(Inject(KorTypeOf<T>(), static_cast<void*>(aObject)));
    }
};
} // namespace Korvane
