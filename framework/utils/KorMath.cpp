/*
 * Scalar helpers, and a formatter that rounds on decimal digits instead of the binary value.
 * FormatFixed() prints seven significant digits, cuts them at the wanted place, carries the
 * rounding by hand and then sets the point and the sign.
 */
#include "framework/utils/KorMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Korvane
{
bool KorMath::Equal(float aA, float aB, float aDiff)
{
    return std::fabs(aA - aB) <= aDiff;
}

float KorMath::Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2)
{
    // aLower1 and aUpper1 must differ, since their distance is the divisor.
    const float t = (aValue - aLower1) / (aUpper1 - aLower1);
    return (1 - t) * aLower2 + t * aUpper2;
}

float KorMath::Distance(const Platform::Vector2& aA)
{
    return std::sqrt(aA.x * aA.x + aA.y * aA.y);
}

std::string KorMath::FormatFixed(float aValue, int aDecimals)
{
    if (std::isnan(aValue))
        return "NaN";
    if (std::isinf(aValue))
        return aValue < 0 ? "-∞" : "∞";
    if (aDecimals < 0)
        aDecimals = 0;

    // Seven significant digits d0.d1...d6 and the power of ten of d0.
    char scientific[32];
    std::snprintf(scientific, sizeof(scientific), "%.6e", static_cast<double>(std::fabs(aValue)));
    std::string digits;
    for (const char* c = scientific; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            digits.push_back(*c);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);

    // Keep the digits down to 10^-aDecimals; the first dropped digit decides the rounding.
    const int keep = exponent + 1 + aDecimals;
    std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string();
    // Past the seven digits, zeros fill the places: 123456789 with one decimal becomes
    // 123456800.0.
    kept.resize(keep > 0 ? static_cast<std::size_t>(keep) : 0, '0');
    // A keep of 0 still rounds: 0.5 with no decimals drops a 5 and becomes 1. Below 0 the value is
    // under a tenth of the last place and gives 0.
    const int firstDropped = keep >= 0 && keep < static_cast<int>(digits.size()) ? digits[keep] - '0' : 0;
    if (firstDropped >= 5)
    {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        // 9.96 with one decimal keeps 99, which turns to 00 and gains a leading 1, giving 10.0.
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }

    // Split into integer and decimal parts, padding with zeros where the digits run out.
    const std::size_t decimals = static_cast<std::size_t>(aDecimals);
    if (kept.size() < decimals + 1)
        kept.insert(0, decimals + 1 - kept.size(), '0');
    std::string text = kept.substr(0, kept.size() - decimals);
    if (decimals > 0)
        text += "." + kept.substr(kept.size() - decimals);
    // -0.04 with one decimal is written 0.0, without a minus.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return aValue < 0 && !zero ? "-" + text : text;
}
} // namespace Korvane
