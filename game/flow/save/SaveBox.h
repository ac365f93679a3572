#pragma once

#include "framework/prefs/PlayerPrefsAttribute.h"

namespace Verdalune
{
/// The player's whole progress, mirrored into the key-value store under the keys below. The
/// shared instance lives in SaveBoxLoader; it reaches the device only through SaveBoxLoader::Write.
struct SaveBox
{
    bool enableSounds = true;
    bool enableVibro = true;
    /// 0-based index of the level to play next; clamped to the last index once the list has been
    /// played through.
    int levelIndex = 0;
    /// 1-based level number shown to the player; never clamped.
    int displayLevelIndex = 1;
    int coins = 0;
    int leadboardPlace = 24;

    static void DeclarePlayerPrefs(Korvane::KorPlayerPrefsTable<SaveBox>& aTable)
    {
        aTable.Field("enableSounds", &SaveBox::enableSounds)
            .Field("enableVibro", &SaveBox::enableVibro)
            .Field("levelIndex", &SaveBox::levelIndex)
            .Field("displayLevelIndex", &SaveBox::displayLevelIndex)
            .Field("coins", &SaveBox::coins)
            .Field("leadboardPlace", &SaveBox::leadboardPlace);
    }
};
} // namespace Verdalune
