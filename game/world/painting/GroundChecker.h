#pragma once

#include "game/world/painting/GroundPaintDelegate.h"
#include "platform/scene/Component.h"

namespace Verdalune
{
class GroundPainter;
class ObjectTag;

/// Waits for the ground texel under its object to be painted, then raises EventGroundPainted once.
/// The painter announces a texel before marking it painted, so the event comes with the first
/// announcement after that (normally another texel of the same brush pass) and carries its agent
/// and position.
class GroundChecker : public Platform::Component
{
    PLATFORM_COMPONENT(GroundChecker, Platform::Component)

public:
    GroundPaintEvent EventGroundPainted;
    /// Tag of the ground collider.
    const ObjectTag* tagID = nullptr;
    /// Layers searched (bit n for layer n).
    int groundMask = -1;
    /// The watched texel, -1 when none.
    int pixel = -1;

    /// Finds the painter straight below (a ray from one unit above, 10 units down) and listens to it.
    void Start() override;
    void OnDestroy() override;

    GroundPainter* Painter() const { return _painter; }

private:
    void OnPainted(PaintAgent* aAgent, const Platform::Vector3& aPos);
    GroundPaintDelegate Listener() { return GroundPaintDelegate::Bind<&GroundChecker::OnPainted>(this); }

    Platform::Ref<GroundPainter> _painter;
    bool _listening = false;
};
} // namespace Verdalune
