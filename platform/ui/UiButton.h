#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/IUiEventHandler.h"

#include <functional>

namespace Platform
{
class UiWidget;

/// The toolkit's own button: tints its tween target's widget for hover, press and disabled, and
/// calls onClick. Screens that animate buttons themselves clear tweenTarget so this one stays still.
class UiButton : public Component, public IUiEventHandler
{
    PLATFORM_COMPONENT(UiButton, Component)

    using ClickDelegate = std::function<void()>;

    /// The object whose widget is tinted; null tints nothing.
    Ref<SceneObject> tweenTarget;
    Color hover{1, 1, 1, 1};
    Color pressed{0.8f, 0.8f, 0.8f, 1};
    Color disabled{0.5f, 0.5f, 0.5f, 1};
    /// Seconds of each tint change.
    float duration = 0.2f;
    bool isEnabled = true;
    ClickDelegate onClick;

    /// Enables or disables the button and shows the matching tint.
    void SetEnabled(bool aEnabled);

    void OnUiPress(bool aPressed) override;
    void OnUiClick() override;
    void OnUiHover(bool aOver) override;
    void OnDisable() override;

private:
    UiWidget* TargetWidget();
    void TintTo(const Color& aColor);
    void CaptureNormal();

    bool _hasNormal = false;
    Color _normal = Color::White();
    bool _hovered = false;
};
} // namespace Platform
