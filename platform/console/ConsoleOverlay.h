#pragma once

#include "platform/render/WindowAppBackend.h"

namespace Platform
{
class DebugConsole;

/// Draws the DebugConsole with Dear ImGui (its SDL2 and OpenGL 3 backends) over a window
/// backend's UI, and toggles it on the backquote key.
class ConsoleOverlay final : public WindowAppBackend::Overlay
{
public:
    explicit ConsoleOverlay(DebugConsole& aConsole) : _console(aConsole) {}
    ~ConsoleOverlay() override;

    void Attach(SdlGlBackend& aWindow) override;
    void Detach() override;
    void Draw() override;

private:
    void DrawWindow();
    void DrawLog();
    void DrawCommands();

    DebugConsole& _console;
    SdlGlBackend* _window = nullptr;
    int _listener = 0;
    bool _attached = false;
    std::size_t _seenLines = 0;
};
} // namespace Platform
