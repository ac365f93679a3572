#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane
{
/// What a number text may hold besides digits, following the en-US number rules. Surrounding
/// white space and a leading sign are always allowed.
struct KorNumberStyle
{
    bool allowDecimalPoint = false;
    bool allowExponent = false;
    bool allowTrailingSign = false;
    /// The "$" symbol, once, before or after the number.
    bool allowCurrency = false;

    /// Whole numbers only ("12", " -7 ").
    static constexpr KorNumberStyle Integer() { return {}; }
    /// Decimal numbers with an exponent ("1.5", "-2e3").
    static constexpr KorNumberStyle Float() { return {true, true, false, false}; }
    /// The key-value store's text forms: no exponent, a sign on either side, a currency symbol.
    static constexpr KorNumberStyle Stored() { return {true, false, true, true}; }
};

/// Reading and writing numbers as text, the same on every device: the decimal separator is
/// always a point. en-US thousands separators are commas; callers that accept decimal commas
/// turn them into points first (KorNumber::CommasToPoints), so no separator can remain and none
/// is accepted.
class KorNumber
{
public:
    static std::string CommasToPoints(std::string_view aText);

    /// None when the text is not a number of the style or does not fit. A decimal point is only
    /// accepted in whole numbers when every digit after it is 0 ("3.00" is 3).
    static std::optional<int> ParseInt(std::string_view aText,
                                       KorNumberStyle aStyle = KorNumberStyle::Integer());
    static std::optional<std::int64_t> ParseInt64(std::string_view aText,
                                                  KorNumberStyle aStyle = KorNumberStyle::Integer());
    /// Too large a magnitude reads as an infinity, too small as 0. "Infinity", "-Infinity" and
    /// "NaN" (any letter case) are read too.
    static std::optional<double> ParseDouble(std::string_view aText,
                                             KorNumberStyle aStyle = KorNumberStyle::Float());
    static std::optional<float> ParseFloat(std::string_view aText,
                                           KorNumberStyle aStyle = KorNumberStyle::Float());

    /// The shortest text that reads back as the same value; large and small magnitudes may use an
    /// exponent ("1e+20"). Infinities and NaN are "Infinity", "-Infinity" and "NaN".
    static std::string ToString(float aValue);
    static std::string ToString(double aValue);
    /// As ToString, but never with an exponent, for readers that accept none.
    static std::string ToFixedString(float aValue);
    static std::string ToString(int aValue) { return std::to_string(aValue); }
    static std::string ToString(std::int64_t aValue) { return std::to_string(aValue); }
};
} // namespace Korvane
