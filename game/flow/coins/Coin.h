#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Korvane
{
class KorEntity;
class KorPoolable;
} // namespace Korvane

namespace Verdalune
{
/// A pooled coin: pops out of a revived plant in a short arc, then homes in on its target and is
/// credited when it gets there. Its entity is in the engine exactly while it is out of the pool.
class Coin : public Platform::Component
{
    PLATFORM_COMPONENT(Coin, Platform::Component)

public:
    /// Coins added to the balance on collection.
    int value = 0;
    /// Homing rate: the share of the remaining way closed grows by moveSpeed per second.
    float moveSpeed = 4;
    /// What the coin homes in on (the player); cleared when the coin goes back to its pool.
    Platform::Ref<Platform::Transform> target;
    /// Height of the pop-out arc over normalised time, scaled by dropHeight.
    Platform::Curve dropCurve;
    float dropHeight = 4;

    float dropTime = 0;
    float dropTimer = 0;
    bool isDropState = false;
    Platform::Vector3 dropPosition{0};
    Platform::Vector3 originPosition{0};

    /// Starts the pop-out from aOriginPos towards aDropPos, then homing on aTarget.
    void Play(const Platform::Vector3& aOriginPos, const Platform::Vector3& aDropPos,
              Platform::Transform* aTarget);
    /// Back to the pool.
    void Release();

    Korvane::KorEntity* Entity() const { return _entity; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    Korvane::KorEntity* _entity = nullptr;
    Korvane::KorPoolable* _poolable = nullptr;
    Korvane::KorEventHandle _taken = 0;
    Korvane::KorEventHandle _returned = 0;
};
} // namespace Verdalune
