/*
 * Opens an SDL window with an OpenGL context, owns the renderer that draws into it, passes on
 * events and paces frames. Create builds a State step by step and returns null with an error text
 * if a step fails; the State's destructor then releases whatever was made so far. Afterwards
 * PollEvents keeps the renderer's size in step with the window and hands events to the listeners,
 * while Present shows the finished frame and waits if nothing else limits the rate. All the
 * methods work on that one State.
 */
#include "platform/render/SdlGlBackend.h"

#include "platform/log/EngineLog.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Platform
{
// Created only after SDL's video has started, since its destructor always ends that subsystem
// once. Window, context and renderer may each still be null when it is destroyed.
struct SdlGlBackend::State
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    bool offscreen = false;
    bool vsync = false;
    int samples = 0;
    int targetFrameRate = 60;
    // Performance-counter time that the next frame is scheduled from. When Present paces frames
    // this is usually the time the last one was due, not when it was shown.
    Uint64 lastPresent = 0;
    int nextListenerId = 1;
    std::vector<std::pair<int, EventDelegate>> listeners;

    ~State()
    {
        // The renderer deletes GL objects, so it goes while the context is still current.
        renderer.reset();
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Needs both window and renderer. The drawable size is in pixels and can exceed the window's
    // size on high-density displays.
    void SyncSize()
    {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        renderer->SetSize(width, height); // also the cameras' screen size
    }
};

namespace
{
const char* kHeadlessHint =
    "To run without a window, start the game with --headless (add --frames N and "
    "--screenshot FILE.png to render a picture offscreen), or set SDL_VIDEODRIVER=offscreen.";

// In the browser a frame is shown when its animation frame returns, at the display's rate;
// waiting in Present would only block the page.
#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPacesFrames = true;
#else
constexpr bool kBrowserPacesFrames = false;
#endif

bool IsDisplaylessDriver(const char* aDriver)
{
    return aDriver != nullptr &&
           (std::strcmp(aDriver, "offscreen") == 0 || std::strcmp(aDriver, "dummy") == 0);
}

// SDL reads these when it creates the window and the context, so they must be set before both. The
// reset drops values left by an earlier attempt.
void SetContextAttributes(bool aGles, int aSamples)
{
    SDL_GL_ResetAttributes();
    if (aGles)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    else
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, aSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, aSamples > 0 ? aSamples : 0);
}
} // namespace

std::unique_ptr<SdlGlBackend> SdlGlBackend::Create(const WindowSettings& aSettings, std::string& aError)
{
    // Override priority makes this win over an SDL_VIDEODRIVER environment variable.
    if (aSettings.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint only steers this start; a later windowed backend picks its driver afresh.
    if (aSettings.offscreen)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised != 0)
    {
        aError = std::string("Cannot start SDL's video: ") + SDL_GetError() + ". " +
                 (aSettings.offscreen ? "" : kHeadlessHint);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->offscreen = aSettings.offscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!aSettings.offscreen && IsDisplaylessDriver(driver))
    {
        // SDL falls back to its offscreen driver by itself when no display answers; a window
        // would then silently show nothing, so say so instead.
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        // A displayless driver is accepted only when the environment asked for one by name; the
        // backend then carries on as offscreen.
        if (requested == nullptr || !IsDisplaylessDriver(requested))
        {
            aError = std::string("No display is available (SDL found none and chose its '") + driver +
                     "' video driver), so no window can open. " + kHeadlessHint;
            return nullptr;
        }
        state->offscreen = true;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (aSettings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (state->offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    // A width or height of zero or less becomes 1.
    const int width = std::max(aSettings.width, 1);
    const int height = std::max(aSettings.height, 1);
    std::string lastError;
    // Tries the requested multisampling first, then none. A setting of 4 gives 4, then 0, so a
    // driver that refuses multisampling can still open the game.
    for (int samples : {std::max(aSettings.msaaSamples, 0), 0})
    {
        SetContextAttributes(aSettings.gles, samples);
        state->window = SDL_CreateWindow(aSettings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (state->window == nullptr)
        {
            lastError = std::string("cannot create the window: ") + SDL_GetError();
            continue;
        }
        state->context = SDL_GL_CreateContext(state->window);
        if (state->context != nullptr)
        {
            state->samples = samples;
            break;
        }
        // The error text is read before the window is destroyed, as later SDL calls may replace
        // it.
        lastError = std::string("cannot create the OpenGL ") + (aSettings.gles ? "ES 3.0" : "3.3 core") +
                    " context: " + SDL_GetError();
        // The window's pixel format was chosen with these attributes, so the next attempt needs a
        // new window.
        SDL_DestroyWindow(state->window);
        state->window = nullptr;
        // With no samples requested, the second pass would only repeat the same failure.
        if (samples == 0)
            break;
    }
    if (state->context == nullptr)
    {
        aError = "Cannot open the game's window (" + std::string(driver != nullptr ? driver : "no") +
                 " video driver): " + lastError + ". " + (state->offscreen ? "" : kHeadlessHint);
        return nullptr;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // The driver may grant a different number of samples than requested, so the real count is read
    // back.
    if (state->samples > 0)
    {
        GLint actual = 0;
        glGetIntegerv(GL_SAMPLES, &actual);
        state->samples = actual;
    }
    // Stays false if the driver refuses vsync, and Present then paces the frames itself.
    state->vsync = aSettings.vsync && !state->offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!state->vsync)
        SDL_GL_SetSwapInterval(0);

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(state->window, &drawableWidth, &drawableHeight);
    // Needs the context to be current, as it builds shaders.
    state->renderer = GlRenderer::Create(drawableWidth, drawableHeight,
                                         aSettings.gles ? ShaderDialect::Es : ShaderDialect::Desktop);
    if (state->renderer == nullptr)
    {
        aError = "The renderer's shaders do not build on this GL (" +
                 std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
                 "); see the log above.";
        return nullptr;
    }
    state->SyncSize();
    // Gives the first Present a starting point to pace from.
    state->lastPresent = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlGlBackend>(new SdlGlBackend(std::move(state)));
}

SdlGlBackend::SdlGlBackend(std::unique_ptr<State> aState) : _state(std::move(aState)) {}

// Defined here, where State is a complete type, as unique_ptr needs that to delete it.
SdlGlBackend::~SdlGlBackend() = default;

// Empties the whole event queue, even after a quit request, so listeners see that event and those
// behind it. Returns false once a quit was among them.
bool SdlGlBackend::PollEvents()
{
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
            keepRunning = false;
        // The size is updated before the listeners run, so they already read the new one.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED))
            _state->SyncSize();
        // Listeners may remove themselves while being called: iterate over a copy.
        const auto listeners = _state->listeners;
        // As the copy is fixed for this event, a listener removed by another one during it is
        // still called this once, and one added during it first hears the next event.
        for (const auto& listener : listeners)
            listener.second(event);
    }
    return keepRunning;
}

Renderer& SdlGlBackend::GetRenderer()
{
    return *_state->renderer;
}

void SdlGlBackend::Present()
{
    SDL_GL_SwapWindow(_state->window);
    // Vsync or the browser sets the pace here, or no limit is wanted. A rate of zero or less must
    // leave at this point, since it is the divisor below.
    if (_state->vsync || _state->offscreen || _state->targetFrameRate <= 0 || kBrowserPacesFrames)
    {
        _state->lastPresent = SDL_GetPerformanceCounter();
        return;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / static_cast<Uint64>(_state->targetFrameRate);
    // At 60 frames per second and 1,000,000 ticks a second a frame is 16,666 ticks. Shown at
    // 1,000,000, the next is due at 1,016,666; arriving at 1,010,000 waits 6 ms. Counting on from
    // the due time, not from the wake-up, keeps small delays from adding up.
    const Uint64 due = _state->lastPresent + frame;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now < due)
    {
        // Rounds down to whole milliseconds, so the wait asked for never goes past the due time.
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // After a long stall start afresh instead of rushing frames to catch up.
    _state->lastPresent = now > due + frame ? now : due;
}

int SdlGlBackend::Width() const
{
    return _state->renderer->Width();
}

int SdlGlBackend::Height() const
{
    return _state->renderer->Height();
}

// Pixels per window unit: a drawable 2560 wide in a window of 1280 gives 2. A window reporting no
// width gives 1 instead of dividing by zero.
float SdlGlBackend::PixelScale() const
{
    int points = 0, unused = 0;
    SDL_GetWindowSize(_state->window, &points, &unused);
    return points > 0 ? static_cast<float>(Width()) / static_cast<float>(points) : 1.0f;
}

// An SDL_Window pointer that the backend still owns; it is invalid once the backend is destroyed.
void* SdlGlBackend::NativeWindow() const
{
    return _state->window;
}

// Takes effect at the next Present. Zero or less removes the limit, and the value has no effect
// while vsync is active or the backend is offscreen.
void SdlGlBackend::SetTargetFrameRate(int aFramesPerSecond)
{
    _state->targetFrameRate = aFramesPerSecond;
}

int SdlGlBackend::TargetFrameRate() const
{
    return _state->targetFrameRate;
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int SdlGlBackend::AddEventListener(EventDelegate aListener)
{
    const int id = _state->nextListenerId++;
    _state->listeners.emplace_back(id, std::move(aListener));
    return id;
}

// An id that is not in the list changes nothing.
void SdlGlBackend::RemoveEventListener(int aId)
{
    auto& listeners = _state->listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [aId](const auto& aEntry) { return aEntry.first == aId; }),
                    listeners.end());
}

bool SdlGlBackend::IsOffscreen() const
{
    return _state->offscreen;
}

int SdlGlBackend::MsaaSamples() const
{
    return _state->samples;
}

// Tells whether vsync was really obtained, not whether the settings asked for it.
bool SdlGlBackend::VsyncActive() const
{
    return _state->vsync;
}

std::string SdlGlBackend::VideoDriver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

// Asks GL directly, so the context must be current. A string GL does not provide is shown as a
// question mark.
std::string SdlGlBackend::GlVersion() const
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "?") + " / " + (renderer != nullptr ? renderer : "?");
}
} // namespace Platform
