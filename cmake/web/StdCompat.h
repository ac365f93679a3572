/*
 * Converts between text and float or double through strtof, strtod and snprintf, and is compiled
 * only with libc++ before version 14. To read, NumberSpan bounds the text and FromChars parses a
 * copy of it. To write, ShortestDigits finds unsigned digits and an exponent, Fixed and Scientific
 * lay them out, and ToChars picks one layout, adds the sign and copies it out. The overloads in
 * std choose the type and the format code.
 */
#pragma once

// Emscripten 3.1.6 ships libc++ 13, which lacks std::bit_cast and the floating-point overloads of
// std::to_chars and std::from_chars that the game's C++20 code uses. The browser build includes
// this header before every source file (cmake/Web.cmake); desktops never see it.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std
{
#if !defined(__cpp_lib_bit_cast)
// The builtin also works in constant expressions, which a copy through memcpy would not.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& aFrom) noexcept
{
    return __builtin_bit_cast(To, aFrom);
}
#endif

namespace verdalune_compat
{
// The longest prefix that from_chars may read: '-'? then digits, '.', an exponent, or inf/nan.
inline size_t NumberSpan(const char* aFirst, const char* aLast)
{
    // A leading '+' or space gives a span of 0, though strtod would accept both; the 'x' of "0x10"
    // ends the span, so only the 0 is read.
    const char* p = aFirst;
    if (p != aLast && *p == '-')
        ++p;
    if (p != aLast && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    {
        // Takes a whole run of letters and leaves the verdict to strtod, so "next" is turned down
        // later in FromChars.
        while (p != aLast && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || *p == '(' ||
                              *p == ')' || *p == '_' || (*p >= '0' && *p <= '9')))
            ++p;
        return static_cast<size_t>(p - aFirst);
    }
    bool digits = false;
    // Several points may pass, as in "1.2.3"; strtod then stops at the second one.
    while (p != aLast && ((*p >= '0' && *p <= '9') || *p == '.'))
    {
        digits = digits || *p != '.';
        ++p;
    }
    if (!digits)
        return 0;
    if (p != aLast && (*p == 'e' || *p == 'E'))
    {
        // The exponent counts only when a digit follows: "2e+" gives a span of 1 and leaves "e+"
        // unread.
        const char* e = p + 1;
        if (e != aLast && (*e == '+' || *e == '-'))
            ++e;
        if (e != aLast && *e >= '0' && *e <= '9')
        {
            while (e != aLast && *e >= '0' && *e <= '9')
                ++e;
            p = e;
        }
    }
    return static_cast<size_t>(p - aFirst);
}

template <class T>
from_chars_result FromChars(const char* aFirst, const char* aLast, T& aValue)
{
    const size_t span = NumberSpan(aFirst, aLast);
    if (span == 0)
        return {aFirst, errc::invalid_argument};
    // strtod needs a terminated string, and the caller's range need not end in a zero.
    const string text(aFirst, span);
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would look like a failure of this
    // call.
    errno = 0;
    const T value =
        is_same_v<T, float> ? strtof(text.c_str(), &end) : static_cast<T>(strtod(text.c_str(), &end));
    if (end == text.c_str())
        return {aFirst, errc::invalid_argument};
    const char* stop = aFirst + (end - text.c_str());
    // aValue keeps its old value on each error return.
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    aValue = value;
    return {stop, errc{}};
}

// The fewest significant digits that read back as aValue, with the decimal exponent of the first.
template <class T>
void ShortestDigits(T aValue, string& aDigits, int& aExponent)
{
    char text[64];
    // 9 significant digits tell any two floats apart and 17 any two doubles, so the last precision
    // needs no match.
    const int most = is_same_v<T, float> ? 9 : 17;
    for (int precision = 1; precision <= most; ++precision)
    {
        // %e counts only the digits after the point, hence the minus one; 0.1 already reads back
        // from "1e-01".
        snprintf(text, sizeof(text), "%.*e", precision - 1, static_cast<double>(aValue));
        const T back = is_same_v<T, float> ? strtof(text, nullptr) : static_cast<T>(strtod(text, nullptr));
        if (back == aValue || precision == most)
            break;
    }
    const char* p = text;
    if (*p == '-')
        ++p;
    aDigits.clear();
    for (; *p != 'e'; ++p)
        if (*p != '.')
            aDigits.push_back(*p);
    aExponent = atoi(p + 1);
    while (aDigits.size() > 1 && aDigits.back() == '0')
        aDigits.pop_back();
}

// With digits "125", an exponent of 4 gives "12500", 0 gives "1.25" and -2 gives "0.0125".
inline string Fixed(const string& aDigits, int aExponent)
{
    const int n = static_cast<int>(aDigits.size());
    if (aDigits == "0")
        return "0";
    if (aExponent >= n - 1)
        return aDigits + string(static_cast<size_t>(aExponent - n + 1), '0');
    if (aExponent >= 0)
        return aDigits.substr(0, static_cast<size_t>(aExponent + 1)) + "." +
               aDigits.substr(static_cast<size_t>(aExponent + 1));
    return "0." + string(static_cast<size_t>(-aExponent - 1), '0') + aDigits;
}

// Digits "125" with exponent -2 give "1.25e-02"; a single digit gets no point, as in "1e+05".
inline string Scientific(const string& aDigits, int aExponent)
{
    char exponent[16];
    snprintf(exponent, sizeof(exponent), "e%c%02d", aExponent < 0 ? '-' : '+',
             aExponent < 0 ? -aExponent : aExponent);
    return aDigits.substr(0, 1) + (aDigits.size() > 1 ? "." + aDigits.substr(1) : "") + exponent;
}

template <class T>
to_chars_result ToChars(char* aFirst, char* aLast, T aValue, int aFormat)
{
    string text;
    // NaN is the one value unequal to itself. Only zero and the infinities equal their own double,
    // and zero is ruled out below.
    if (aValue != aValue)
        text = "nan";
    else if (aValue == aValue + aValue && aValue != 0)
        text = "inf";
    else
    {
        string digits;
        int exponent = 0;
        ShortestDigits(aValue, digits, exponent);
        const string fixed = Fixed(digits, exponent);
        const string scientific = Scientific(digits, exponent);
        // Code 0 takes fixed unless scientific is strictly shorter: 1000 stays "1000", but 100000
        // becomes "1e+05". Code 3 turns 100 into "1e+02", because the exponent 2 is not below the
        // digit count 1.
        if (aFormat == 1)
            text = fixed;
        else if (aFormat == 2)
            text = scientific;
        else if (aFormat == 3) // general: as printf's %g at the shortest precision
            text = exponent < -4 || exponent >= static_cast<int>(digits.size()) ? scientific : fixed;
        else
            text = scientific.size() < fixed.size() ? scientific : fixed;
    }
    // signbit also catches -0.0, which a comparison with zero would miss; NaN gets no sign.
    if (signbit(aValue) && aValue == aValue)
        text.insert(text.begin(), '-');
    // A short buffer is left untouched. On success no terminator is written, so the returned
    // pointer is the only mark of the end.
    if (static_cast<ptrdiff_t>(text.size()) > aLast - aFirst)
        return {aLast, errc::value_too_large};
    memcpy(aFirst, text.data(), text.size());
    return {aFirst + text.size(), errc{}};
}

inline int FormatCode(chars_format aFormat)
{
    return aFormat == chars_format::fixed ? 1 : aFormat == chars_format::scientific ? 2 : 3;
}
} // namespace verdalune_compat

inline from_chars_result from_chars(const char* aFirst, const char* aLast, float& aValue,
                                    chars_format = chars_format::general)
{
    return verdalune_compat::FromChars(aFirst, aLast, aValue);
}
inline from_chars_result from_chars(const char* aFirst, const char* aLast, double& aValue,
                                    chars_format = chars_format::general)
{
    return verdalune_compat::FromChars(aFirst, aLast, aValue);
}
inline to_chars_result to_chars(char* aFirst, char* aLast, float aValue)
{
    return verdalune_compat::ToChars(aFirst, aLast, aValue, 0);
}
inline to_chars_result to_chars(char* aFirst, char* aLast, double aValue)
{
    return verdalune_compat::ToChars(aFirst, aLast, aValue, 0);
}
inline to_chars_result to_chars(char* aFirst, char* aLast, float aValue, chars_format aFormat)
{
    return verdalune_compat::ToChars(aFirst, aLast, aValue, verdalune_compat::FormatCode(aFormat));
}
inline to_chars_result to_chars(char* aFirst, char* aLast, double aValue, chars_format aFormat)
{
    return verdalune_compat::ToChars(aFirst, aLast, aValue, verdalune_compat::FormatCode(aFormat));
}
} // namespace std
#endif
