#pragma once

#include "platform/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace Platform
{
struct WindowSettings
{
    std::string title = "Verdalune";
    /// Window size in screen points (portrait by default); the drawable may hold more pixels on
    /// high-DPI screens.
    int width = 414;
    int height = 896;
    bool resizable = true;
    /// No window on screen: SDL's offscreen video driver gives a GL context through EGL, so the
    /// real pipeline renders on machines without a display (tests, CI, --screenshot runs).
    bool offscreen = false;
    bool vsync = true;
    /// Multisampling; falls back to none when the driver refuses.
    int msaaSamples = 4;
    /// An OpenGL ES 3.0 context instead of OpenGL 3.3 core.
    bool gles = false;
};

/// The window (or offscreen surface), its GL context and the GL renderer, plus the SDL event
/// pump. The frame loop drives it:
///
///   auto backend = SdlGlBackend::Create(settings, error);   // null: print error, exit
///   while (backend->PollEvents()) {                          // false once the window closes
///       ...update the world...
///       backend->GetRenderer().Render(world, &uiList);
///       backend->Present();                                  // swap, pace to the frame rate
///   }
///
/// Every SDL event goes to the listeners (SdlInput::Handle takes it as const void*); window
/// size changes reach the renderer and the cameras' screen size before the listeners run.
class SdlGlBackend
{
public:
    using EventDelegate = std::function<void(const SDL_Event& aEvent)>;

    /// Null with aError filled when SDL, the window or the GL context cannot be had. Without a
    /// display (and without offscreen asked for) aError says so and how to run headless.
    static std::unique_ptr<SdlGlBackend> Create(const WindowSettings& aSettings, std::string& aError);
    SdlGlBackend(const SdlGlBackend&) = delete;
    SdlGlBackend& operator=(const SdlGlBackend&) = delete;
    ~SdlGlBackend();

    /// Pumps all pending SDL events; false once quitting was asked for (window closed).
    bool PollEvents();
    Renderer& GetRenderer();
    /// Shows the frame and, without vsync, waits out the rest of the frame time.
    void Present();

    /// Drawable size in pixels.
    int Width() const;
    int Height() const;
    /// Drawable pixels per window point (2 on a typical phone or retina screen).
    float PixelScale() const;
    /// The SDL_Window*, for SdlInput::AttachWindow.
    void* NativeWindow() const;

    /// Frames per second Present paces to when vsync is not in effect; 0 or less: no pacing.
    /// Offscreen backends never pace.
    void SetTargetFrameRate(int aFramesPerSecond);
    int TargetFrameRate() const;

    int AddEventListener(EventDelegate aListener);
    void RemoveEventListener(int aId);

    /// What the context turned out to be, for the log line at start-up.
    bool IsOffscreen() const;
    int MsaaSamples() const;
    bool VsyncActive() const;
    std::string VideoDriver() const;
    std::string GlVersion() const;

    struct State;

private:
    explicit SdlGlBackend(std::unique_ptr<State> aState);
    std::unique_ptr<State> _state;
};
} // namespace Platform
