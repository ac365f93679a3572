#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{
struct AppConfig;

/// What the frame loop needs from the machine: events at the start of a frame, drawing and
/// presenting at its end. The window backend (SDL and OpenGL, in platform/render) registers a
/// factory under "window"; headless runs use NullBackend.
class AppBackend
{
public:
    using FactoryDelegate = std::function<std::unique_ptr<AppBackend>(const AppConfig& aConfig)>;

    AppBackend() = default;
    AppBackend(const AppBackend&) = delete;
    AppBackend& operator=(const AppBackend&) = delete;
    virtual ~AppBackend() = default;

    /// Pumps the pending window and input events. False once the user asked to quit (window
    /// closed); the frame still completes and the run then ends.
    virtual bool PollEvents() = 0;
    /// Draws the frame (3D scene, then UI, then debug overlay) into the back buffer.
    virtual void Render() = 0;
    /// Shows what Render drew; may wait for vsync or pace to Application::TargetFrameRate().
    virtual void Present() = 0;
    /// The drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Makes backends of one kind available by name; a second factory for a name replaces the first.
    static void RegisterFactory(std::string aName, FactoryDelegate aFactory);
    /// A backend of that kind, or null when no factory has the name or the factory failed (it
    /// logs why).
    static std::unique_ptr<AppBackend> Create(std::string_view aName, const AppConfig& aConfig);
};
} // namespace Platform
