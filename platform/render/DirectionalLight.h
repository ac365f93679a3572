#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Platform
{
/// Sunlight along its object's +z, with a soft hemispheric ambient: surfaces facing up take
/// skyColor, surfaces facing down groundColor, and those between a blend of the two. It also
/// sets the ground on which blob shadows fall. Without an enabled light the renderer uses
/// these defaults with the sun falling steeply from behind the camera's left.
class DirectionalLight : public Component
{
    PLATFORM_COMPONENT(DirectionalLight, Component)

public:
    Color color{1.0f, 0.965f, 0.894f, 1};
    float intensity = 0.62f;
    Color skyColor{0.808f, 0.878f, 0.941f, 1};
    Color groundColor{0.667f, 0.588f, 0.471f, 1};
    float ambientIntensity = 0.66f;
    /// Darkness of the centre of a blob shadow, 0..1.
    float shadowStrength = 0.5f;
    /// World height of the ground plane that blob shadows lie on.
    float shadowPlaneHeight = 0;

    /// The direction the light travels (unit).
    Vector3 Direction() const;

    /// The first enabled light, or null.
    static DirectionalLight* Main();

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Platform
