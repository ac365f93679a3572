/*
 * Reads whole files into memory as raw bytes and registers that reader for ".bytes" resources. The
 * loader is registered during static initialization; it calls LoadFile, logs a failure and returns
 * null, and names a successful asset after its resource path. A direct caller of LoadFile gets the
 * error text back instead and an asset whose name is left unset.
 */
#include "platform/assets/TextAsset.h"

#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"

#include <fstream>
#include <iterator>

PLATFORM_DEFINE_TYPE(Platform::TextAsset, "TextAsset")

namespace Platform
{
namespace
{
[[maybe_unused]] const bool bytesLoaderRegistered = []
{
    Assets::RegisterLoader(
        ".bytes",
        [](const std::filesystem::path& aFile, const std::string& aResourcePath) -> std::shared_ptr<DataAsset>
        {
            std::string error;
            std::shared_ptr<TextAsset> asset = TextAsset::LoadFile(aFile.string(), error);
            if (asset == nullptr)
            {
                EngineLog::Error(error);
                return nullptr;
            }
            asset->name = aResourcePath;
            return asset;
        });
    return true;
}();
} // namespace

std::shared_ptr<TextAsset> TextAsset::LoadFile(const std::string& aPath, std::string& aError)
{
    // Binary mode keeps the platform from translating line endings, so the bytes match the file.
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        aError = "TextAsset: cannot open '" + aPath + "'";
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    // An empty file gives an asset with no bytes, not an error.
    asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        aError = "TextAsset: cannot read '" + aPath + "'";
        return nullptr;
    }
    return asset;
}
} // namespace Platform
