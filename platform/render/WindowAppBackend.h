#pragma once

#include "platform/app/AppBackend.h"
#include "platform/app/AppConfig.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform
{
class SdlGlBackend;
struct UiDrawList;

/// The frame loop's backend for a real window, or for the offscreen GL surface of headless
/// runs that want pixels (--screenshot). Registered with AppBackend under "window" and
/// "offscreen". Each frame it pumps SDL events into SdlInput, draws World::Current() and the UI
/// list that the UI source gives, and presents, paced to Application::TargetFrameRate().
/// With AppConfig::screenshot set it writes the PNG of the last frame: frame AppConfig::frames,
/// or the frame in which the window closed or the game quit.
class WindowAppBackend final : public AppBackend
{
public:
    /// Gives the UI layer's draw list for this frame (null: no UI).
    using UiSourceDelegate = std::function<const UiDrawList*()>;

    /// Drawn over the UI every frame (the debug console); given the window when it exists.
    class Overlay
    {
    public:
        virtual ~Overlay() = default;
        virtual void Attach(SdlGlBackend& aWindow) = 0;
        virtual void Detach() = 0;
        virtual void Draw() = 0;
    };

    /// Null with aError filled (no display, no GL context; see SdlGlBackend::Create).
    static std::unique_ptr<WindowAppBackend> Create(const AppConfig& aConfig, bool aOffscreen,
                                                    std::string& aError);
    ~WindowAppBackend() override;

    /// The one UI source of the run; the UI toolkit's start-up sets it.
    static void SetUiSource(UiSourceDelegate aSource);
    /// The one overlay of the run, for backends made after the call (null: none).
    static void SetOverlay(std::shared_ptr<Overlay> aOverlay);
    static bool HasOverlay();

    bool PollEvents() override;
    void Render() override;
    void Present() override;
    int Width() const override;
    int Height() const override;

    SdlGlBackend& Window() { return *_window; }

private:
    WindowAppBackend(std::unique_ptr<SdlGlBackend> aWindow, const AppConfig& aConfig);

    std::unique_ptr<SdlGlBackend> _window;
    std::shared_ptr<Overlay> _overlay;
    AppConfig _config;
    long _frames = 0;
    bool _quitAsked = false;
    bool _screenshotTaken = false;
};
} // namespace Platform
