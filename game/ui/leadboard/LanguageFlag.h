#pragma once

#include "platform/scene/TypeInfo.h"

#include <string>

namespace Verdalune
{
/// The languages whose flags the leaderboard shows.
enum class LanguageFlag
{
    English = 0,
    Russian = 1,
    Spanish = 2,
    German = 3,
    French = 4,
    Turkish = 5,
    Portuguese = 6,
    ChineseSimp = 7,
    Japanese = 8,
    Korean = 9,
    Indonesian = 10,
    Arabic = 11
};

} // namespace Verdalune

PLATFORM_ENUM(Verdalune::LanguageFlag, "LanguageFlag", {"English", 0}, {"Russian", 1}, {"Spanish", 2},
              {"German", 3}, {"French", 4}, {"Turkish", 5}, {"Portuguese", 6}, {"ChineseSimp", 7},
              {"Japanese", 8}, {"Korean", 9}, {"Indonesian", 10}, {"Arabic", 11})

namespace Verdalune
{
/// One flag of the view's template: the language and its sprite of the UI atlas.
struct FlagItem
{
    PLATFORM_STRUCT(FlagItem)

    LanguageFlag language = LanguageFlag::English;
    std::string spriteName;
};

/// The language of a system language name ("German", "ChineseTraditional"): a member's own name,
/// any Chinese variant as ChineseSimp, anything else as English.
LanguageFlag LanguageFlagOf(const std::string& aSystemLanguage);
} // namespace Verdalune
