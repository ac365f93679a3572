#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class FillView;
class HeadGaugeBar;

/// Shows the character's FillView as a small bar over its head: when it starts it builds the bar
/// under the UI root (a backing and a filled sprite, which becomes the view's sprFill), and every
/// LateUpdate puts it where the main camera sees the anchor. Without a UI root (headless tests)
/// there is no bar and the view keeps its value unseen.
class HeadGauge : public Platform::Component
{
    PLATFORM_COMPONENT(HeadGauge, Platform::Component)

public:
    Platform::Ref<FillView> fillView;
    /// The point over the head the bar hangs at.
    Platform::Ref<Platform::SceneObject> anchor;
    /// Size of the bar in UI units.
    float width = 110;
    float height = 16;
    Platform::Color backColor{0.12f, 0.16f, 0.22f, 0.75f};
    Platform::Color fillColor{0.45f, 0.86f, 0.35f, 1};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Platform::SceneObject* Bar() const { return _bar; }
    /// The bar is going away (with the UI); stop using it.
    void ForgetBar();

private:
    Platform::Ref<Platform::UiRoot> _root;
    Platform::Ref<Platform::SceneObject> _bar;
    Platform::Ref<HeadGaugeBar> _link;
};
} // namespace Verdalune
