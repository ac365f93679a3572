/*
 * Turns a system language name into a flag, trying the Chinese prefix before the enum's name
 * table.
 */
#include "game/ui/leadboard/LanguageFlag.h"

PLATFORM_DEFINE_TYPE(Verdalune::FlagItem, "FlagItem", PLATFORM_FIELD(language), PLATFORM_FIELD(spriteName))

namespace Verdalune
{
LanguageFlag LanguageFlagOf(const std::string& aSystemLanguage)
{
    // No member is named "ChineseTraditional", so the lookup below would give English for it.
    if (aSystemLanguage.starts_with("Chinese"))
        return LanguageFlag::ChineseSimp;
    if (std::optional<int> value = Platform::EnumTraits<LanguageFlag>::Info().ValueOf(aSystemLanguage))
        return static_cast<LanguageFlag>(*value);
    return LanguageFlag::English;
}
} // namespace Verdalune
