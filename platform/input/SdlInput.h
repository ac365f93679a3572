#pragma once

namespace Platform
{
/// Translates SDL events into Input feeds. The window backend's event pump calls Handle for every
/// event it polls; SDL types stay out of this header so callers need no SDL include.
///
/// Conversions: mouse positions (window points, origin top-left) and finger positions (0..1 of
/// the window) become pixels with the origin at the bottom-left. Fingers get the lowest touch id
/// not in use, as the mouse has touch 0 when no finger holds it; the mouse events SDL makes up
/// from touches and the touches it makes up from the mouse are ignored, so nothing counts twice.
class SdlInput
{
public:
    /// The SDL_Window* whose size converts positions; also sets Input's screen size from it.
    /// Null detaches (Input's screen size is then used as the window size).
    static void AttachWindow(void* aSdlWindow);
    /// aSdlEvent is a const SDL_Event*. Returns true when the event was input (or a window
    /// event that changes input: resize, focus lost).
    static bool Handle(const void* aSdlEvent);
    /// Forgets the window and the finger ids (tests).
    static void Reset();
};
} // namespace Platform
