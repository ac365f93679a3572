#pragma once

#include "platform/input/InputEvent.h"
#include "platform/prefs/Prefs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
/// What it takes to play a run again (--record, --replay): the seed, the frame time, the level
/// asked for, the save record the run started from and every input event with its frame. Kept as
/// a small JSON file; events are short arrays, e.g. ["touch", 12, 5, "began", 207, 180].
struct SessionRecording
{
    static constexpr int FormatVersion = 1;

    std::uint32_t seed = 0;
    float frameTime = 1.0f / 60.0f;
    /// Frames the run lasted: a replay runs as many, whatever ended the first run.
    long frames = 0;
    /// --level as given: a scene name, or a place in the level list (0: none).
    std::string level;
    int levelNumber = 0;
    Prefs::ValueMap startRecord;
    std::vector<InputEvent> events;

    /// False with aError naming the file and the reason when it can't be written.
    bool Save(const std::string& aPath, std::string& aError) const;
    /// Empty with aError naming the file and what is wrong with it (missing, not JSON, a field
    /// missing or of the wrong kind, an event out of order).
    static std::optional<SessionRecording> Load(const std::string& aPath, std::string& aError);
};
} // namespace Platform
