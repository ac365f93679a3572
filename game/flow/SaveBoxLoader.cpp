/*
 * Keeps one save record in memory, filled from the preferences on first use and written back only
 * on request.
 */
#include "game/flow/SaveBoxLoader.h"

#include "framework/prefs/KorPlayerPrefs.h"
#include "game/flow/SaveBox.h"
#include "platform/prefs/Prefs.h"

namespace Verdalune
{
std::unique_ptr<SaveBox> SaveBoxLoader::_cachedSaveBox;

SaveBox& SaveBoxLoader::Load()
{
    if (_cachedSaveBox == nullptr)
    {
        _cachedSaveBox = std::make_unique<SaveBox>();
        Korvane::KorPlayerPrefs::Deserialize(*_cachedSaveBox, Platform::Prefs::Current());
    }
    // Callers share this instance, so their edits reach WriteCached; Reset leaves such references
    // dangling.
    return *_cachedSaveBox;
}

void SaveBoxLoader::Write(const SaveBox& aSaveBox)
{
    Korvane::KorPlayerPrefs::Serialize(aSaveBox, Platform::Prefs::Current());
    Platform::Prefs::Current().Save();
}

void SaveBoxLoader::WriteCached()
{
    // With nothing loaded, the stored values stay as they are.
    if (_cachedSaveBox != nullptr)
        Write(*_cachedSaveBox);
}

void SaveBoxLoader::Reset()
{
    _cachedSaveBox.reset();
}
} // namespace Verdalune
