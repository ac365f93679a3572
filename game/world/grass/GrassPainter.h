#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
class GrassField;
class GrassSpawnConfig;
class GroundPainter;
class PaintAgent;

/// Grows grass where the ground beside it turns wet: for a random share (density) of the painter's
/// announced texels it takes a grass field from its pool and drops it there with a small random
/// offset and turn. The fields go back to their pools when the level is cleaned up.
class GrassPainter : public Platform::Component
{
    PLATFORM_COMPONENT(GrassPainter, Platform::Component)

public:
    /// Fields kept without a reallocation during play (a level's pools hold fewer).
    static constexpr std::size_t ReservedFields = 4096;

    const GrassSpawnConfig* config = nullptr;
    float offsetY = -0.25f;
    float maxRadiusOffset = 0.25f;
    /// Probability that an announced texel grows a field.
    float density = 0.3f;

    /// The announcement handler.
    void OnGroundPaint(PaintAgent* aAgent, const Platform::Vector3& aPosition);
    /// Returns every field it spawned to its pool.
    void ReleaseGrass();
    std::size_t FieldCount() const { return _fields.size(); }
    /// Whether a config with a positive total weight was found; without one it grows nothing.
    bool IsReady() const { return _painter != nullptr && _ready; }

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Ref<GroundPainter> _painter;
    std::vector<GrassField*> _fields;
    bool _ready = false;
};
} // namespace Verdalune
