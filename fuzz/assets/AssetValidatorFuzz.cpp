// Feeds arbitrary text to --validate's loader as a level scene, in an asset folder that also holds
// a template, a data asset and a scene that use the level: nested templates, overrides and
// references between files are all reachable. Any input must end in a list of problems or in
// none, never in a crash, and every problem is the level's (the other files are sound).
#include "FuzzTypes.h"

#include "platform/assets/AssetValidator.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

void WriteFile(const fs::path& aPath, const char* aData, std::size_t aSize)
{
    fs::create_directories(aPath.parent_path());
    std::ofstream(aPath, std::ios::binary | std::ios::trunc)
        .write(aData, static_cast<std::streamsize>(aSize));
}

void WriteFile(const fs::path& aPath, const std::string& aText)
{
    WriteFile(aPath, aText.data(), aText.size());
}

const fs::path& Root()
{
    static const fs::path root = []
    {
        const fs::path made =
            fs::temp_directory_path() / ("verdalune-validate-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(made);
        WriteFile(made / "Props/Lamp.json",
                  R"({"objects": [{"name": "Lamp", "components": [{"type": "Sample", "fields": {"count": 2,
                     "object": "#Lamp/Bulb", "part": "#Lamp/Bulb:Part"}}],
                     "children": [{"name": "Bulb", "components": [{"type": "Part", "fields": {"id": 1}}]}]}]})");
        WriteFile(made / "Data/Settings.json",
                  R"({"asset": {"type": "Settings", "fields": {"prefab": "Props/Lamp",
                     "entries": [{"label": "a", "target": "Props/Lamp#Lamp/Bulb"}]}}})");
        // Refers to the level, so the level is also reached through another file.
        WriteFile(
            made / "Scenes/Hall.json",
            R"({"objects": [{"name": "Hall", "components": [{"type": "Sample", "fields": {"settings": "Data/Settings"}}]}]})");
        Platform::EngineLog::SetConsoleEnabled(false);
        return made;
    }();
    return root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const fs::path& root = Root();
    WriteFile(root / "Scenes/Level.json", reinterpret_cast<const char*>(aData), aSize);
    for (const std::string& problem : Platform::AssetValidator::Check(root))
        if (problem.find("Level") == std::string::npos)
            std::abort();
    Platform::Assets::Clear();
    return 0;
}
