#include "framework/inject/KorAbstractBootstrapper.h"

#include "framework/inject/KorInject.h"

namespace Korvane
{
KorAbstractBootstrapper::~KorAbstractBootstrapper()
{
    if (_container != nullptr && KorInject::Injector() == _container.get())
        KorInject::SetInjector(nullptr);
}

void KorAbstractBootstrapper::Bootstrap()
{
    auto container = std::make_unique<KorInjectContainer>();
    KorInject::SetInjector(container.get());
    // The old container goes only after the new one is installed, so the injector never dangles.
    _container = std::move(container);
    Configure(*_container);
}
} // namespace Korvane
