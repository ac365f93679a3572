/*
 * Checks the reading of numbers from text and the writing of them back. A style decides which
 * extras a text may carry, such as an exponent, a trailing sign or a currency symbol, and a text
 * that breaks it gives an empty optional. Integers out of range are refused, whereas
 * floating-point values go to infinity or zero. Finite floats must survive the trip through text
 * unchanged.
 */
#include "framework/utils/KorNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Korvane::KorNumber;
using Korvane::KorNumberStyle;

TEST(KorNumber, ParseIntegerStyles)
{
    struct Case
    {
        const char* text;
        KorNumberStyle style;
        std::optional<int> expected;
    };
    // Blanks may surround the number but not part the sign from the digits. 2147483647 is the
    // largest 32-bit int, so one more is refused, while -2147483648 still fits.
    const Case cases[] = {
        {"12", KorNumberStyle::Integer(), 12},
        {"  -7\t", KorNumberStyle::Integer(), -7},
        {"+3", KorNumberStyle::Integer(), 3},
        {"1.5", KorNumberStyle::Integer(), std::nullopt},
        {"1.0", KorNumberStyle::Integer(), std::nullopt},
        {"", KorNumberStyle::Integer(), std::nullopt},
        {"-", KorNumberStyle::Integer(), std::nullopt},
        {"- 5", KorNumberStyle::Integer(), std::nullopt},
        {"5-", KorNumberStyle::Integer(), std::nullopt},
        {"2147483647", KorNumberStyle::Integer(), 2147483647},
        {"-2147483648", KorNumberStyle::Integer(), std::numeric_limits<int>::min()},
        {"2147483648", KorNumberStyle::Integer(), std::nullopt},
        {"1e3", KorNumberStyle::Integer(), std::nullopt},
        {"0x10", KorNumberStyle::Integer(), std::nullopt},
        // The stored form: a decimal point with zeros only, a trailing sign, a currency symbol.
        {"3.00", KorNumberStyle::Stored(), 3},
        {"3.01", KorNumberStyle::Stored(), std::nullopt},
        {"5-", KorNumberStyle::Stored(), -5},
        {"$4", KorNumberStyle::Stored(), 4},
        {"-$4", KorNumberStyle::Stored(), -4},
        {"4$ ", KorNumberStyle::Stored(), 4},
        {"-4-", KorNumberStyle::Stored(), std::nullopt},
        {"$4$", KorNumberStyle::Stored(), std::nullopt},
        {"(4)", KorNumberStyle::Stored(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorNumber::ParseInt(c.text, c.style), c.expected) << '"' << c.text << '"';
    // The 64-bit range is not symmetric: the magnitude 9223372036854775808 fits only with a minus
    // sign.
    EXPECT_EQ(KorNumber::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(KorNumber::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(KorNumber, ParseFloatStyles)
{
    struct Case
    {
        const char* text;
        KorNumberStyle style;
        std::optional<double> expected;
    };
    // Digits may be missing on one side of the point but not on both. In 0.0000e999999999999 the
    // digits are all zero, so the result must stay 0 although the exponent is itself too large for
    // a 32-bit int.
    const Case cases[] = {
        {"1.5", KorNumberStyle::Float(), 1.5},
        {" -.5 ", KorNumberStyle::Float(), -0.5},
        {"5.", KorNumberStyle::Float(), 5.0},
        {".", KorNumberStyle::Float(), std::nullopt},
        {"2e3", KorNumberStyle::Float(), 2000.0},
        {"2E-1", KorNumberStyle::Float(), 0.2},
        {"2e", KorNumberStyle::Float(), std::nullopt},
        {"1,5", KorNumberStyle::Float(), std::nullopt},
        {"1.5.1", KorNumberStyle::Float(), std::nullopt},
        {"2e3", KorNumberStyle::Stored(), std::nullopt},
        {"1.5-", KorNumberStyle::Stored(), -1.5},
        {"$ 1", KorNumberStyle::Stored(), std::nullopt},
        {"$1.25", KorNumberStyle::Stored(), 1.25},
        {"1e400", KorNumberStyle::Float(), std::numeric_limits<double>::infinity()},
        {"-1e400", KorNumberStyle::Float(), -std::numeric_limits<double>::infinity()},
        {"1e-400", KorNumberStyle::Float(), 0.0},
        {"0.0000e999999999999", KorNumberStyle::Float(), 0.0},
        {"infinity", KorNumberStyle::Float(), std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorNumber::ParseDouble(c.text, c.style), c.expected) << '"' << c.text << '"';
    // NaN is unequal to itself, so it can't be a row of the table, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*KorNumber::ParseDouble("NaN")));
    EXPECT_EQ(KorNumber::ParseFloat("0.1"), 0.1f);
    // 1e39 fits a double but lies above the largest float, about 3.4e38.
    EXPECT_EQ(KorNumber::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(KorNumber::CommasToPoints("1,5 2,25"), "1.5 2.25");
}

TEST(KorNumber, TextFormsReadBack)
{
    // The largest and the smallest positive float are included because too few digits there would
    // read back as another value.
    for (float value : {0.1f, 1.5f, -3.0f, 1e20f, 1e-5f, 123456.789f, std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::denorm_min()})
    {
        EXPECT_EQ(KorNumber::ParseFloat(KorNumber::ToString(value)), value) << value;
        // The Stored style refuses exponents, so the fixed form has to spell out even 1e20f and
        // 1e-5f in plain digits.
        EXPECT_EQ(KorNumber::ParseFloat(KorNumber::ToFixedString(value), KorNumberStyle::Stored()), value)
            << value;
    }
    EXPECT_EQ(KorNumber::ToString(1.5f), "1.5");
    EXPECT_EQ(KorNumber::ToString(12.0f), "12");
    EXPECT_EQ(KorNumber::ToString(0.1), "0.1");
    EXPECT_EQ(KorNumber::ToFixedString(1e-5f), "0.00001");
    EXPECT_EQ(KorNumber::ToString(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(KorNumber::ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(KorNumber::ToString(std::nanf("")), "NaN");
}
