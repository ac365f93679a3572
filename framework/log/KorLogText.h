#pragma once

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvane
{
/// A log message, sender or format argument: any value written through its text form.
/// Strings are viewed; other values are only referenced and turned into text when a message is
/// really composed, so a filtered-out call never formats its arguments. It must not outlive
/// the call it is passed to (it refers to the caller's temporaries).
class KorLogText
{
public:
    /// No text at all (an omitted sender), as opposed to an empty one.
    KorLogText() = default;
    KorLogText(std::string_view aText) : _text(aText), _given(true) {}
    KorLogText(const char* aText) : _text(aText != nullptr ? aText : ""), _given(aText != nullptr) {}
    KorLogText(const std::string& aText) : _text(aText), _given(true) {}

    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, KorLogText>)
        KorLogText(const T& aValue)
        : _object(&aValue), _append(&AppendValue<T>), _given(true)
    {
    }

    bool IsGiven() const { return _given; }
    void AppendTo(std::string& aBuffer) const
    {
        if (_append != nullptr)
            _append(aBuffer, _object);
        else
            aBuffer.append(_text);
    }
    std::string ToString() const
    {
        std::string text;
        AppendTo(text);
        return text;
    }

private:
    template <class T>
    static void AppendValue(std::string& aBuffer, const void* aObject)
    {
        const T& value = *static_cast<const T*>(aObject);
        if constexpr (std::is_same_v<T, bool>)
            aBuffer.append(value ? "true" : "false");
        else if constexpr (std::is_same_v<T, char>)
            aBuffer.push_back(value);
        else if constexpr (std::is_arithmetic_v<T>)
        {
            // Shortest text that reads back as the same number ("0.1", not "0.100000001").
            char digits[64];
            const auto result = std::to_chars(digits, digits + sizeof(digits), value);
            aBuffer.append(digits, result.ptr);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            const auto raw = static_cast<std::underlying_type_t<T>>(value);
            AppendValue<std::underlying_type_t<T>>(aBuffer, &raw);
        }
        else
        {
            std::ostringstream stream;
            stream << value;
            aBuffer.append(stream.str());
        }
    }

    std::string_view _text;
    const void* _object = nullptr;
    void (*_append)(std::string&, const void*) = nullptr;
    bool _given = false;
};
} // namespace Korvane
