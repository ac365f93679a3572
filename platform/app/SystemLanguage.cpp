/*
 * Derives a language name from the locale in the environment, using the part before the region or
 * encoding.
 */
#include "platform/app/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Platform
{
std::string SystemLanguage::Current()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if its locale then gives
        // "Unknown".
        if (value != nullptr && *value != '\0')
            return FromLocale(value);
    }
    return "Unknown";
}

std::string SystemLanguage::FromLocale(std::string_view aLocale)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNames{{
        {"en", "English"},
        {"ru", "Russian"},
        {"es", "Spanish"},
        {"de", "German"},
        {"fr", "French"},
        {"tr", "Turkish"},
        {"pt", "Portuguese"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"id", "Indonesian"},
        {"ar", "Arabic"},
        {"it", "Italian"},
        {"nl", "Dutch"},
        {"pl", "Polish"},
    }};
    // "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese"; a plain "en" has no separator and is
    // kept whole.
    const std::string_view code = aLocale.substr(0, aLocale.find_first_of("_-.@"));
    if (code == "zh")
    {
        // Chinese needs more than its code: "zh_TW" and "zh-Hant" are traditional, while "zh_CN"
        // or a bare "zh" counts as simplified.
        const bool traditional = aLocale.find("TW") != std::string_view::npos ||
                                 aLocale.find("HK") != std::string_view::npos ||
                                 aLocale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [iso, name] : kNames)
        if (code == iso)
            return std::string(name);
    return "Unknown";
}
} // namespace Platform
