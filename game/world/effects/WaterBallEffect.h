#pragma once

#include "game/world/common/PoolEntityLink.h"
#include "platform/scene/Component.h"

namespace Verdalune
{
/// On a pooled water-ball effect: its entity is in the engine while it is out of the pool.
class WaterBallEffect : public Platform::Component
{
    PLATFORM_COMPONENT(WaterBallEffect, Platform::Component)

public:
    void Awake() override;
    void OnDestroy() override { _link.Unlink(); }

private:
    PoolEntityLink _link;
};
} // namespace Verdalune
