#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Platform
{
class UiLabel;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
/// The FPS monitor's overlay: a version line, the frame rate and the watched values.
class FpsMonitorView : public UIElement
{
    PLATFORM_COMPONENT(FpsMonitorView, UIElement)

    Platform::Ref<Platform::UiLabel> lblVersion;
    Platform::Ref<Platform::UiLabel> lblFps;
    Platform::Ref<Platform::UiLabel> lblValues;

    std::string Fps() const;
    void SetFps(const std::string& aValue);
    std::string Version() const;
    void SetVersion(const std::string& aValue);
    std::string Values() const;
    void SetValues(const std::string& aValue);
    bool IsVisible() const;
    void SetIsVisible(bool aVisible);
    /// Parents the overlay to aRoot and anchors it to the root's rectangle.
    void SetRoot(Platform::UiRoot* aRoot);
    Platform::UiRoot* Root() const { return _root; }

private:
    Platform::UiRoot* _root = nullptr;
};
} // namespace Verdalune
