#pragma once
// Every static service back at rest: the platform's (PlatformServices.h), the entity engine and
// the object pools.

#include "common/PlatformServices.h"
#include "framework/core/KorEngine.h"
#include "framework/pools/KorPool.h"

inline void ResetStaticServices()
{
    Korvane::KorEngine::ResetForTests();
    Korvane::KorPool::Clear();
    ResetPlatformServices();
}

/// Resets on construction and again on destruction. Make it a fixture's first base or member, so
/// it resets before the other members exist and after they are gone. A fixture whose engine holds
/// systems that point into the fixture's world also calls ResetStaticServices() in its destructor,
/// so that the systems go before the world.
class StaticServicesGuard
{
public:
    StaticServicesGuard() { ResetStaticServices(); }
    ~StaticServicesGuard() { ResetStaticServices(); }
    StaticServicesGuard(const StaticServicesGuard&) = delete;
    StaticServicesGuard& operator=(const StaticServicesGuard&) = delete;
};
