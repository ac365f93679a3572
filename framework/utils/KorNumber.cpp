/*
 * Reads and writes numbers as text without using the locale. Scan() splits a text into sign,
 * digits and exponent under the rules of the style, and must use up the whole text or it fails.
 * ToInteger() then builds the value digit by digit with overflow checks, while ToFloating()
 * rebuilds a plain form for std::from_chars and settles out-of-range values itself. Failed parsing
 * gives an empty optional, not an exception. Writing goes through std::to_chars, with words for
 * NaN and the infinities that ToFloating() can read back.
 */
#include "framework/utils/KorNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Korvane
{
namespace
{
bool IsWhite(char aChar)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return aChar == ' ' || (aChar >= '\t' && aChar <= '\r');
}
bool IsDigit(char aChar)
{
    return aChar >= '0' && aChar <= '9';
}

bool EqualsIgnoreCase(std::string_view aA, std::string_view aB)
{
    return aA.size() == aB.size() &&
           std::equal(aA.begin(), aA.end(), aB.begin(),
                      [](char aX, char aY)
                      {
                          const auto lower = [](char aC)
                          { return aC >= 'A' && aC <= 'Z' ? static_cast<char>(aC + 32) : aC; };
                          return lower(aX) == lower(aY);
                      });
}

// A number text taken apart: sign, the digits before and after the point, the exponent.
struct Scanned
{
    bool negative = false;
    // Both views point into the scanned text and are valid only as long as it is.
    std::string_view integer;
    std::string_view fraction;
    long long exponent = 0;
};

std::optional<Scanned> Scan(std::string_view aText, KorNumberStyle aStyle)
{
    std::size_t i = 0;
    const std::size_t n = aText.size();
    while (i < n && IsWhite(aText[i]))
        ++i;

    Scanned scanned;
    bool sign = false;
    bool currency = false;
    // A sign and a currency symbol, in either order, each at most once in the whole text.
    const auto scanAffixes = [&](bool aSignAllowed)
    {
        // Two rounds are enough for one sign and one symbol; a round that matches nothing leaves i
        // in place. The flags outlive the call, so in "-5-" the second sign stays unread and the
        // end test fails.
        for (int token = 0; token < 2 && i < n; ++token)
        {
            if (aSignAllowed && !sign && (aText[i] == '+' || aText[i] == '-'))
            {
                sign = true;
                scanned.negative = aText[i] == '-';
                ++i;
            }
            else if (aStyle.allowCurrency && !currency && aText[i] == '$')
            {
                currency = true;
                ++i;
            }
        }
    };
    scanAffixes(true);

    const std::size_t integerStart = i;
    while (i < n && IsDigit(aText[i]))
        ++i;
    scanned.integer = aText.substr(integerStart, i - integerStart);
    if (aStyle.allowDecimalPoint && i < n && aText[i] == '.')
    {
        const std::size_t fractionStart = ++i;
        while (i < n && IsDigit(aText[i]))
            ++i;
        scanned.fraction = aText.substr(fractionStart, i - fractionStart);
    }
    // One side of the point may be empty, as in "5." or ".5", but a lone point is no number.
    if (scanned.integer.empty() && scanned.fraction.empty())
        return std::nullopt;

    if (aStyle.allowExponent && i < n && (aText[i] == 'e' || aText[i] == 'E'))
    {
        // j looks ahead and i follows only once a digit is found, so in "5e" the letter stays
        // unread and the text is rejected.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (aText[j] == '+' || aText[j] == '-'))
            negativeExponent = aText[j++] == '-';
        if (j < n && IsDigit(aText[j]))
        {
            // The cap is applied at each digit, so the product cannot overflow however long the
            // exponent is, and the remaining digits are still consumed.
            long long exponent = 0;
            for (; j < n && IsDigit(aText[j]); ++j)
                exponent = std::min(exponent * 10 + (aText[j] - '0'), 100000LL); // far past any double
            scanned.exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }

    // Trailing ones; a sign only where the style allows it there.
    scanAffixes(aStyle.allowTrailingSign);
    while (i < n && IsWhite(aText[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return scanned;
}

template <class TInt>
std::optional<TInt> ToInteger(std::string_view aText, KorNumberStyle aStyle)
{
    // An integer may have a fraction of zeros only: "12.00" gives 12, while "12.5", ".0" and "1e3"
    // give none.
    aStyle.allowExponent = false;
    const std::optional<Scanned> scanned = Scan(aText, aStyle);
    if (!scanned || scanned->integer.empty() ||
        scanned->fraction.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
    // Accumulate towards the sign so that the most negative value fits too.
    TInt value = 0;
    for (const char digit : scanned->integer)
    {
        const TInt d = digit - '0';
        if (scanned->negative)
        {
            // Tested before multiplying, as signed overflow is undefined. For a 32-bit int and
            // value -214748364, a digit 8 gives the limit -214748364 and passes, while 9 gives
            // -214748363 and is refused.
            if (value < (std::numeric_limits<TInt>::min() + d) / 10)
                return std::nullopt;
            value = value * 10 - d;
        }
        else
        {
            // The mirrored test: after 214748364 a digit 7 still fits a 32-bit int, and 8 does
            // not.
            if (value > (std::numeric_limits<TInt>::max() - d) / 10)
                return std::nullopt;
            value = value * 10 + d;
        }
    }
    return value;
}

template <class TFloat>
std::optional<TFloat> ToFloating(std::string_view aText, KorNumberStyle aStyle)
{
    // Trimmed only for comparing the words, which are accepted whatever the style says; Scan()
    // gets the full text and skips white space itself.
    std::string_view trimmed = aText;
    while (!trimmed.empty() && IsWhite(trimmed.front()))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsWhite(trimmed.back()))
        trimmed.remove_suffix(1);
    if (EqualsIgnoreCase(trimmed, "Infinity") || EqualsIgnoreCase(trimmed, "+Infinity"))
        return std::numeric_limits<TFloat>::infinity();
    if (EqualsIgnoreCase(trimmed, "-Infinity"))
        return -std::numeric_limits<TFloat>::infinity();
    if (EqualsIgnoreCase(trimmed, "NaN"))
        return std::numeric_limits<TFloat>::quiet_NaN();

    const std::optional<Scanned> scanned = Scan(aText, aStyle);
    if (!scanned)
        return std::nullopt;
    // std::from_chars takes no plus sign, currency symbol or trailing sign, so the parts are put
    // together anew: "$.5-", where the style allows it, becomes "-0.5e0".
    std::string normal;
    normal.reserve(scanned->integer.size() + scanned->fraction.size() + 24);
    if (scanned->negative)
        normal.push_back('-');
    normal.append(scanned->integer.empty() ? std::string_view("0") : scanned->integer);
    normal.push_back('.');
    normal.append(scanned->fraction);
    normal.push_back('e');
    normal.append(std::to_string(scanned->exponent));

    TFloat value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Which way it fell out of range: the position of the first significant digit decides.
        const std::size_t firstNonZero = scanned->integer.find_first_not_of('0');
        // from_chars leaves value untouched when out of range, for overflow and underflow alike.
        // "1e400" gives 1 + 400 = 401, so infinity; "0.001e-400" gives -400 - 2 = -402, so zero.
        const long long magnitude =
            firstNonZero != std::string_view::npos
                ? static_cast<long long>(scanned->integer.size() - firstNonZero) + scanned->exponent
                : scanned->exponent - static_cast<long long>(scanned->fraction.find_first_not_of('0'));
        const TFloat limit = magnitude > 0 ? std::numeric_limits<TFloat>::infinity() : TFloat(0);
        // The sign is kept for zero as well, so "-1e-400" gives negative zero.
        return scanned->negative ? -limit : limit;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

template <class TFloat>
std::string FloatingToString(TFloat aValue, std::chars_format aFormat, bool aShortestAnyFormat)
{
    if (std::isnan(aValue))
        return "NaN";
    if (std::isinf(aValue))
        return aValue < 0 ? "-Infinity" : "Infinity";
    // Fixed notation writes out every place, so a float near 1e38 needs 39 digits before the
    // point.
    char text[400];
    // Without a format to_chars picks the shorter notation and aFormat is ignored: 0.00001 becomes
    // "1e-05", but "0.00001" when fixed.
    const auto result = aShortestAnyFormat ? std::to_chars(text, text + sizeof(text), aValue)
                                           : std::to_chars(text, text + sizeof(text), aValue, aFormat);
    // to_chars adds no terminating zero; result.ptr marks the end of the text.
    return std::string(text, result.ptr);
}
} // namespace

std::string KorNumber::CommasToPoints(std::string_view aText)
{
    std::string text(aText);
    // Commas are replaced wherever they stand, so "1,5" becomes "1.5", but "1,234.5" becomes
    // "1.234.5", which the parsers here reject.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::optional<int> KorNumber::ParseInt(std::string_view aText, KorNumberStyle aStyle)
{
    return ToInteger<int>(aText, aStyle);
}

std::optional<std::int64_t> KorNumber::ParseInt64(std::string_view aText, KorNumberStyle aStyle)
{
    return ToInteger<std::int64_t>(aText, aStyle);
}

std::optional<double> KorNumber::ParseDouble(std::string_view aText, KorNumberStyle aStyle)
{
    return ToFloating<double>(aText, aStyle);
}

std::optional<float> KorNumber::ParseFloat(std::string_view aText, KorNumberStyle aStyle)
{
    return ToFloating<float>(aText, aStyle);
}

std::string KorNumber::ToString(float aValue)
{
    return FloatingToString(aValue, std::chars_format::general, true);
}

std::string KorNumber::ToString(double aValue)
{
    return FloatingToString(aValue, std::chars_format::general, true);
}

std::string KorNumber::ToFixedString(float aValue)
{
    return FloatingToString(aValue, std::chars_format::fixed, false);
}
} // namespace Korvane
