// save_box_probe DATA_DIR: opens the key-value store in DATA_DIR, loads the save record the way
// the game does and prints each field as "key=value", one per line.
#include "game/flow/save/SaveBoxLoader.h"
#include "platform/log/EngineLog.h"
#include "platform/prefs/Prefs.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: save_box_probe DATA_DIR\n");
        return 2;
    }
    Platform::EngineLog::SetConsoleEnabled(false);
    if (!Platform::Prefs::Current().Open(Platform::Prefs::PathInDataDir(argv[1])))
        return 1;
    const Verdalune::SaveBox& box = Verdalune::SaveBoxLoader::Load();
    std::printf(
        "enableSounds=%d\nenableVibro=%d\nlevelIndex=%d\ndisplayLevelIndex=%d\ncoins=%d\nleadboardPlace=%d\n",
        box.enableSounds ? 1 : 0, box.enableVibro ? 1 : 0, box.levelIndex, box.displayLevelIndex, box.coins,
        box.leadboardPlace);
    return 0;
}
