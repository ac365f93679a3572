#pragma once

#include "framework/core/KorEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
/// Watches the screen size after every frame's updates and keeps the UI's width and height (the
/// root's fixed height, the width from the aspect) and their scale against a reference screen.
/// Raises EventResized whenever the pixel size differs from the last one handled, so always
/// in the first frame.
class ResizeScreenHandler : public Platform::Component
{
    PLATFORM_COMPONENT(ResizeScreenHandler, Platform::Component)

    /// The UI width and height, and the width against defaultScreenWidth.
    using ResizeScreenHandlerDelegate = Korvane::KorEvent<Platform::Vector2, float>;

    ResizeScreenHandlerDelegate EventResized;
    int defaultScreenWidth = 828;
    int defaultScreenHeight = 1792;

    float Width() const { return _width; }
    float Height() const { return _height; }
    float Scale() const { return _scale; }
    /// Subscribes aCallback to EventResized.
    Korvane::KorEventHandle OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback);

    /// Checks the size now (LateUpdate does it every frame).
    void CheckSize();

    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Ref<Platform::UiRoot> _uiRoot;
    int _prevWidth = -1;
    int _prevHeight = -1;
    float _width = 828;
    float _height = 1792;
    float _scale = 1;
};
} // namespace Verdalune
