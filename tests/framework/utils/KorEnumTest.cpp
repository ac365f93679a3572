/*
 * Checks how an enumeration registered through PLATFORM_ENUM converts to text and back. A value
 * without a name is written as its number, which TryParse reads back; for an unknown name TryParse
 * gives an empty optional, while Parse throws.
 */
#include "framework/utils/KorEnum.h"

#include <gtest/gtest.h>

namespace EnumFixture
{
enum class UpgradeKind
{
    Speed = 0,
    BrushSize = 1
};
} // namespace EnumFixture

PLATFORM_ENUM(EnumFixture::UpgradeKind, "UpgradeKind", {"Speed", 0}, {"BrushSize", 1})

using EnumFixture::UpgradeKind;
using Korvane::KorEnum;

TEST(KorEnum, NamesAndParsing)
{
    EXPECT_EQ(KorEnum<UpgradeKind>::GetStringValues(), (std::vector<std::string>{"Speed", "BrushSize"}));
    EXPECT_EQ(KorEnum<UpgradeKind>::Parse("BrushSize"), UpgradeKind::BrushSize);
    EXPECT_EQ(KorEnum<UpgradeKind>::ToString(UpgradeKind::Speed), "Speed");
    EXPECT_EQ(KorEnum<UpgradeKind>::ToString(static_cast<UpgradeKind>(5)), "5");
    EXPECT_EQ(KorEnum<UpgradeKind>::TryParse("speed"), std::nullopt);
}

TEST(KorEnum, ParseOfANonMemberNamesIt)
{
    try
    {
        KorEnum<UpgradeKind>::Parse("speed");
        FAIL() << "a name in the wrong case was accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "`speed` is not a member of the enumeration `UpgradeKind`.");
    }
}

TEST(KorEnum, AValueWithoutANameRoundTripsThroughItsNumber)
{
    // The cast is well defined: a scoped enumeration has int as its underlying type unless told
    // otherwise, so it can hold 5 and -3.
    const auto stray = static_cast<UpgradeKind>(5);
    EXPECT_EQ(KorEnum<UpgradeKind>::TryParse(KorEnum<UpgradeKind>::ToString(stray)), stray);
    EXPECT_EQ(KorEnum<UpgradeKind>::TryParse("-3"), static_cast<UpgradeKind>(-3));
    // 99999999999 is all digits but too large for a 32-bit int; the other texts break the form of
    // an optional minus followed by digits.
    for (const char* text : {"", "-", "5x", " 5", "+5", "99999999999"})
        EXPECT_EQ(KorEnum<UpgradeKind>::TryParse(text), std::nullopt) << text;
}
