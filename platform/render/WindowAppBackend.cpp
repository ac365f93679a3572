/*
 * Runs an application's frames on an SDL window or an offscreen surface. Static registration
 * offers both variants to AppBackend by name, and Create opens the surface and wraps it. Each
 * frame then goes through PollEvents, Render and Present, where Render adds the UI, the overlay
 * and the closing screenshot. The UI source and overlay sit in process-wide slots: the source is
 * read at every Render that has a world, but the overlay is taken once, in the constructor, so it
 * must be set before the backend is created.
 */
#include "platform/render/WindowAppBackend.h"

#include "platform/app/Application.h"
#include "platform/app/StopSignals.h"
#include "platform/input/SdlInput.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlAppEvents.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/scene/World.h"

namespace Platform
{
namespace
{
// A static inside a function is built on first use, so static initialisers in other files can set
// the source whatever order they run in. OverlaySlot relies on the same.
WindowAppBackend::UiSourceDelegate& UiSource()
{
    static WindowAppBackend::UiSourceDelegate source;
    return source;
}

std::shared_ptr<WindowAppBackend::Overlay>& OverlaySlot()
{
    static std::shared_ptr<WindowAppBackend::Overlay> overlay;
    return overlay;
}

// A factory can return only the backend, so the error text is logged here before null goes back.
std::unique_ptr<AppBackend> MakeBackend(const AppConfig& aConfig, bool aOffscreen)
{
    std::string error;
    auto backend = WindowAppBackend::Create(aConfig, aOffscreen, error);
    if (backend == nullptr)
        EngineLog::Error("[Render] " + error);
    return backend;
}

[[maybe_unused]] const bool registered = []
{
    AppBackend::RegisterFactory("window",
                                [](const AppConfig& aConfig) { return MakeBackend(aConfig, false); });
    AppBackend::RegisterFactory("offscreen",
                                [](const AppConfig& aConfig) { return MakeBackend(aConfig, true); });
    return true;
}();
} // namespace

std::unique_ptr<WindowAppBackend> WindowAppBackend::Create(const AppConfig& aConfig, bool aOffscreen,
                                                           std::string& aError)
{
    WindowSettings settings;
    settings.offscreen = aOffscreen;
#ifdef __EMSCRIPTEN__
    // The page's WebGL 2 is GLES 3.0; the canvas follows the page's size (its CSS) and the
    // browser paces frames, so no swap interval is asked for.
    settings.gles = true;
    settings.vsync = false;
#endif
    auto window = SdlGlBackend::Create(settings, aError);
    if (window == nullptr)
        return nullptr;
    // Reports what the context really has, which can be less than the settings asked for.
    EngineLog::Info("[Render] " + std::string(window->IsOffscreen() ? "Offscreen" : "Window") + " " +
                    std::to_string(window->Width()) + " x " + std::to_string(window->Height()) + " px, " +
                    window->GlVersion() + ", " + std::to_string(window->MsaaSamples()) + "x MSAA, vsync " +
                    (window->VsyncActive() ? "on" : "off") + ".");
    return std::unique_ptr<WindowAppBackend>(new WindowAppBackend(std::move(window), aConfig));
}

WindowAppBackend::WindowAppBackend(std::unique_ptr<SdlGlBackend> aWindow, const AppConfig& aConfig)
    : _window(std::move(aWindow)), _config(aConfig)
{
    SdlInput::AttachWindow(_window->NativeWindow());
    // The returned id is dropped because the listener captures nothing and can stay for as long as
    // the window lives.
    _window->AddEventListener(
        [](const SDL_Event& aEvent)
        {
            SdlInput::Handle(&aEvent);
            SdlAppEvents::Handle(&aEvent);
        });
    // Holding a share keeps the attached overlay alive until Detach, even if SetOverlay replaces
    // the one in the slot meanwhile.
    _overlay = OverlaySlot();
    if (_overlay != nullptr)
        _overlay->Attach(*_window);
}

// The body runs before the members are destroyed, so the window still exists while the overlay
// detaches and input lets go of its pointer.
WindowAppBackend::~WindowAppBackend()
{
    if (_overlay != nullptr)
        _overlay->Detach();
    SdlInput::AttachWindow(nullptr);
}

void WindowAppBackend::SetUiSource(UiSourceDelegate aSource)
{
    UiSource() = std::move(aSource);
}

// A backend that already exists keeps its overlay; the new one is attached by the next backend
// created.
void WindowAppBackend::SetOverlay(std::shared_ptr<Overlay> aOverlay)
{
    OverlaySlot() = std::move(aOverlay);
}

bool WindowAppBackend::HasOverlay()
{
    return OverlaySlot() != nullptr;
}

bool WindowAppBackend::PollEvents()
{
    const bool keepRunning = _window->PollEvents();
    // Stays true once set, so Render can tell that the frame after a close request is the last.
    _quitAsked = _quitAsked || !keepRunning;
    return keepRunning;
}

void WindowAppBackend::Render()
{
    // Counts before drawing, so with frames = 3 the third call is the last frame.
    ++_frames;
    Renderer& renderer = _window->GetRenderer();
    // Without a world there is nothing to draw, not even UI (its root lives in the world).
    if (const World* world = World::CurrentOrNull())
        renderer.Render(*world, UiSource() ? UiSource()() : nullptr);
    if (_overlay != nullptr)
        _overlay->Draw();

    // A frame limit of 0 or less never ends the run. The other conditions let a run without a
    // limit still get its screenshot when it is told to stop.
    const bool lastFrame = (_config.frames > 0 && _frames >= _config.frames) || _quitAsked ||
                           Application::IsQuitRequested() || StopSignals::Received() != 0;
    if (!_config.screenshot.empty() && lastFrame && !_screenshotTaken)
    {
        // Set before the attempt, so a failed screenshot is not tried again on a later frame.
        _screenshotTaken = true;
        if (renderer.Screenshot(_config.screenshot))
            EngineLog::Info("[Render] Screenshot of frame " + std::to_string(_frames) + " written to " +
                            _config.screenshot + ".");
        else // the renderer has said why; a run asked for a picture and got none
            Application::Quit(1);
    }
}

void WindowAppBackend::Present()
{
    // Passed on every frame, so a rate changed while running takes effect at the next Present.
    _window->SetTargetFrameRate(Application::TargetFrameRate());
    _window->Present();
}

int WindowAppBackend::Width() const
{
    return _window->Width();
}

int WindowAppBackend::Height() const
{
    return _window->Height();
}
} // namespace Platform
