#pragma once

#include "platform/scene/Component.h"

namespace Platform
{
class Collider;
}

namespace Verdalune
{
class GrassFreeRectBrush;
class PaintAgent;

/// Keeps a big tree solid, and its footprint unpaintable and free of grass, until the player's
/// brush-size level reaches unlockLevel. Beside a collider, a PaintAgent and a GrassFreeRectBrush.
class TreeCollider : public Platform::Component
{
    PLATFORM_COMPONENT(TreeCollider, Platform::Component)

public:
    /// Brush-size level from which the tree is open.
    int unlockLevel = 0;

    /// Solid, and the footprint blocked.
    void EnableCollider();
    /// Open, and the footprint paintable again.
    void DisableCollider();

    void Start() override;

private:
    void Apply(bool aIsSolid);
    void Find();

    Platform::Collider* _colliderComponent = nullptr;
    PaintAgent* _paintAgent = nullptr;
    GrassFreeRectBrush* _brush = nullptr;
    bool _found = false;
};
} // namespace Verdalune
