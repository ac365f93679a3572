// Feeds arbitrary text to the asset reader. Any input must end in a file or in a list of
// problems, never in a crash; a file comes back exactly when no problem was found, and every
// problem points inside the text.
#include "platform/assets/AssetReader.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace FuzzTypes
{
enum class Mode
{
    Off = 0,
    On = 2
};

struct Entry
{
    PLATFORM_STRUCT(Entry)
    std::string label;
    Platform::Ref<Platform::SceneObject> target;
    std::vector<float> weights;
};

class Part : public Platform::Component
{
    PLATFORM_COMPONENT(Part, Platform::Component)
    int id = 0;
};

class Settings : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(Settings, Platform::DataAsset)
    std::vector<Entry> entries;
    Platform::Ref<Platform::SceneObject> prefab;
};

// One field of every kind, so that each reading path is reachable.
class Sample : public Platform::Component
{
    PLATFORM_COMPONENT(Sample, Platform::Component)
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Platform::Vector2 v2{0};
    Platform::Vector3 v3{0};
    Platform::Vector4 v4{0};
    Platform::Quaternion rotation{1, 0, 0, 0};
    Platform::Color tint;
    Platform::Curve curve;
    Mode mode = Mode::Off;
    Platform::Ref<Platform::SceneObject> object;
    Platform::Ref<Part> part;
    const Settings* settings = nullptr;
    Entry entry;
    std::vector<Entry> entries;
    std::vector<std::vector<int>> grid;
};
} // namespace FuzzTypes

PLATFORM_ENUM(FuzzTypes::Mode, "Mode", {"Off", 0}, {"On", 2})
PLATFORM_DEFINE_TYPE(FuzzTypes::Entry, "Entry", PLATFORM_FIELD(label), PLATFORM_FIELD(target),
                     PLATFORM_FIELD(weights))
PLATFORM_DEFINE_TYPE(FuzzTypes::Part, "Part", PLATFORM_FIELD(id))
PLATFORM_DEFINE_TYPE(FuzzTypes::Settings, "Settings", PLATFORM_FIELD(entries), PLATFORM_FIELD(prefab))
PLATFORM_DEFINE_TYPE(FuzzTypes::Sample, "Sample", PLATFORM_FIELD(flag), PLATFORM_FIELD(count),
                     PLATFORM_FIELD(speed), PLATFORM_FIELD(text), PLATFORM_FIELD(v2), PLATFORM_FIELD(v3),
                     PLATFORM_FIELD(v4), PLATFORM_FIELD(rotation), PLATFORM_FIELD(tint),
                     PLATFORM_FIELD(curve), PLATFORM_FIELD(mode), PLATFORM_FIELD(object),
                     PLATFORM_FIELD(part), PLATFORM_FIELD(settings), PLATFORM_FIELD(entry),
                     PLATFORM_FIELD(entries), PLATFORM_FIELD(grid))

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    // References to other files find nothing here, which is one of the paths worth covering.
    static const bool rooted = []
    {
        Platform::Assets::SetRoot("/nonexistent/verdalune-fuzz-assets");
        return true;
    }();
    (void)rooted;

    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    std::vector<Platform::AssetError> errors;
    const auto file = Platform::AssetReader::Read(text, "Fuzz/Input", "input.json", errors);
    if ((file == nullptr) == errors.empty())
        std::abort();
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (const Platform::AssetError& error : errors)
        if (error.file != "input.json" || error.line < 0 || error.line > lines || error.column < 0 ||
            error.message.empty())
            std::abort();
    return 0;
}
