#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Korvane
{
class KorEntity;
}

namespace Verdalune
{
class GroundChecker;
class PaintAgent;

/// A dry decoration (a shrub, a stump) that sinks once its ground is painted, and unless onlyHide
/// an alive visual that then rises in its place. Its entity joins the engine only then.
class DeadPlant : public Platform::Component
{
    PLATFORM_COMPONENT(DeadPlant, Platform::Component)

public:
    Platform::Ref<Platform::SceneObject> deadVisual;
    Platform::Ref<Platform::SceneObject> aliveVisual;
    /// Only sink the dead visual; there is no alive one.
    bool onlyHide = false;
    /// Offsets from a visual's start when shown and when sunk.
    Platform::Vector3 visibleOffset{0};
    Platform::Vector3 hiddenOffset{0, -1, 0};
    /// Seconds of each phase.
    float animationTime = 0.5f;
    /// Kept for the scene data; not used.
    Platform::Curve growUpCurve;

    float timer = 0;
    bool isGrowUp = false;
    Platform::Vector3 startDeadLocalPosition{0};
    Platform::Vector3 startAliveLocalPosition{0};

    /// One frame of the sink-and-rise; false once it has finished (the entity then leaves).
    bool Animate(float aDeltaTime);

    void Start() override;
    void OnDestroy() override;

private:
    void OnGroundPainted(PaintAgent* aAgent, const Platform::Vector3& aPos);
    void Unsubscribe();

    GroundChecker* _groundChecker = nullptr;
    Korvane::KorEntity* _entity = nullptr;
    bool _listening = false;
};
} // namespace Verdalune
