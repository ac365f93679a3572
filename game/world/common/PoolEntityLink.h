#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Ref.h"

namespace Korvane
{
class KorEntity;
class KorPoolable;
} // namespace Korvane

namespace Verdalune
{
/// Keeps a pooled object's entity in the engine while the object is out of its pool: added when
/// taken, removed when returned. Pooled effects and sounds share it.
class PoolEntityLink
{
public:
    PoolEntityLink() = default;
    PoolEntityLink(const PoolEntityLink&) = delete;
    PoolEntityLink& operator=(const PoolEntityLink&) = delete;
    ~PoolEntityLink() { Unlink(); }

    /// Subscribes to aPoolable's events; either may be null (then nothing is linked).
    void Link(Korvane::KorPoolable* aPoolable, Korvane::KorEntity* aEntity);
    void Unlink();

private:
    // Its owner may go after them: an object's components are freed in list order.
    Platform::Ref<Korvane::KorPoolable> _poolable;
    Platform::Ref<Korvane::KorEntity> _entity;
    Korvane::KorEventHandle _taken = 0;
    Korvane::KorEventHandle _returned = 0;
};
} // namespace Verdalune
