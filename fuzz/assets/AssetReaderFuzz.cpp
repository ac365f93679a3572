// Feeds arbitrary text to the asset reader. Any input must end in a file or in a list of
// problems, never in a crash; a file comes back exactly when no problem was found, and every
// problem points inside the text.
#include "FuzzTypes.h"

#include "platform/assets/AssetReader.h"
#include "platform/assets/Assets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
