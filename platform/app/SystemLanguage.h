#pragma once

#include <string>
#include <string_view>

namespace Platform
{
/// The device's language as an English name ("English", "German", "ChineseSimplified",
/// "ChineseTraditional", "Unknown"), read from the locale settings of the environment
/// (LC_ALL, LC_MESSAGES, LANG, in that order).
class SystemLanguage
{
public:
    static std::string Current();
    /// The name for a locale string such as "de_DE.UTF-8", "zh_TW" or "pt-BR".
    static std::string FromLocale(std::string_view aLocale);
};
} // namespace Platform
