/*
 * Forwards to whichever injector is installed and, for a type known only by its id, creates an
 * object and injects it before handing it over.
 */
#include "framework/inject/KorInject.h"

#include "framework/inject/KorInjectException.h"

namespace Korvane
{
IInjector& KorInject::RequireInjector()
{
    if (_injector == nullptr)
        throw KorInjectException("KorInject: no injector is installed; the bootstrapper has not run.");
    return *_injector;
}

KorObjectPtr KorInject::Setup(KorTypeId aType)
{
    IInjector& injector = RequireInjector();
    if (aType->create == nullptr)
        throw KorInjectException("KorInject: the type `" + aType->name +
                                 "` cannot be created: it is abstract or has no parameterless constructor.");
    // Owned before injection starts, so an exception from Inject destroys the half-filled object.
    KorObjectPtr object(aType->create(), aType->destroy);
    injector.Inject(aType, object.get());
    return object;
}
} // namespace Korvane
