#pragma once

namespace Platform
{
/// Turns SDL's events about the application's state into AppPause reasons: a window minimised
/// and restored, its focus lost and regained, the app sent to the background and back (phones).
class SdlAppEvents
{
public:
    /// aSdlEvent is an SDL_Event. Returns whether it was one of these.
    static bool Handle(const void* aSdlEvent);
};
} // namespace Platform
