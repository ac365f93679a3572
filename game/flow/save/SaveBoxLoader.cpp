#include "game/flow/save/SaveBoxLoader.h"

#include "framework/log/A.h"
#include "framework/prefs/KorPlayerPrefs.h"
#include "game/flow/save/SaveBox.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <string>

namespace Verdalune
{
std::unique_ptr<SaveBox> SaveBoxLoader::_cachedSaveBox;

namespace
{
// Raises aValue to aMinimum, noting the change in aChanges.
void AtLeast(int& aValue, int aMinimum, const char* aKey, std::string& aChanges)
{
    if (aValue >= aMinimum)
        return;
    aChanges += (aChanges.empty() ? "" : ", ") + std::string(aKey) + " " + std::to_string(aValue) + " -> " +
                std::to_string(aMinimum);
    aValue = aMinimum;
}
} // namespace

void SaveBoxLoader::Mend(SaveBox& aSaveBox)
{
    // A damaged or edited store must not stop the game: each value outside what the game can
    // produce becomes the nearest one it can. The upper end of levelIndex depends on the level
    // list and is handled where the next level is chosen.
    std::string changes;
    AtLeast(aSaveBox.levelIndex, 0, "levelIndex", changes);
    AtLeast(aSaveBox.displayLevelIndex, aSaveBox.levelIndex + 1, "displayLevelIndex", changes);
    AtLeast(aSaveBox.coins, 0, "coins", changes);
    AtLeast(aSaveBox.leadboardPlace, 1, "leadboardPlace", changes);
    if (!changes.empty())
        Korvane::A::Warning("The saved progress held impossible values; using the nearest valid ones (" +
                                changes + ").",
                            "[SaveBox]");
}

SaveBox& SaveBoxLoader::Load()
{
    if (_cachedSaveBox == nullptr)
    {
        _cachedSaveBox = std::make_unique<SaveBox>();
        Korvane::KorPlayerPrefs::Deserialize(*_cachedSaveBox, Platform::Prefs::Current());
        Mend(*_cachedSaveBox);
    }
    return *_cachedSaveBox;
}

void SaveBoxLoader::Write(const SaveBox& aSaveBox)
{
    Korvane::KorPlayerPrefs::Serialize(aSaveBox, Platform::Prefs::Current());
    Platform::Prefs::Current().Save();
}

void SaveBoxLoader::WriteCached()
{
    if (_cachedSaveBox != nullptr)
        Write(*_cachedSaveBox);
}

void SaveBoxLoader::Reset()
{
    _cachedSaveBox.reset();
}
} // namespace Verdalune
