#pragma once

namespace Platform
{
/// What the sound libraries print on their own (ALSA's "ALSA lib …" lines, OpenAL Soft's
/// "AL lib: (EE) …") goes to our log at debug severity instead of the console, so a machine
/// without a sound card shows the game's one warning and nothing else. With the log at debug
/// (--log-level debug) OpenAL Soft keeps its own logging too.
class AudioLibraryLog
{
public:
    /// Call before the first OpenAL call (OpenAL Soft reads its log level once). An
    /// ALSOFT_LOGLEVEL set by the user is kept.
    static void Redirect();
};
} // namespace Platform
