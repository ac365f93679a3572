#pragma once

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/KorInjectContainer.h"

#include <memory>

namespace Korvane
{
/// Creates the injection container, installs it as the process-wide injector and lets the game
/// register its services. The game's bootstrap component derives from this next to its
/// component base and calls Bootstrap() when it is created.
class KorAbstractBootstrapper
{
public:
    KorAbstractBootstrapper() = default;
    KorAbstractBootstrapper(const KorAbstractBootstrapper&) = delete;
    KorAbstractBootstrapper& operator=(const KorAbstractBootstrapper&) = delete;
    /// Uninstalls the container if it is still the installed one, so nothing points at it.
    virtual ~KorAbstractBootstrapper();

    /// Replaces any container made by an earlier call.
    void Bootstrap();

    /// The container made by Bootstrap(), or null before it.
    KorInjectContainer* Container() const { return _container.get(); }

    /// Registers the services. A registration error propagates out of Bootstrap().
    virtual void Configure(IInjectContainer& aContainer) = 0;

private:
    std::unique_ptr<KorInjectContainer> _container;
};
} // namespace Korvane
