#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Gives the ground's collider its plane when the object is made (list it before the collider, so
/// that the collider enters the physics world with its plane): 2 × the painter's uvToWorld
/// square, centred on the origin, with texture coordinates on the painter's convention, so that
/// ray hits report the texel they land on.
class GroundSurface : public Platform::Component
{
    PLATFORM_COMPONENT(GroundSurface, Platform::Component)

public:
    /// Cells per side of the collision plane.
    int subdivisions = 8;

    void Awake() override;
};
} // namespace Verdalune
