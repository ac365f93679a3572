#include "platform/log/EngineLog.h"

#include <cstdio>

int main()
{
    Platform::EngineLog::Info("Verdalune: the engine core is built; the playable game is not assembled yet.");
    std::puts("Nothing to play yet: this build contains the scene and framework core only. Run ./test to check it.");
    return 0;
}
