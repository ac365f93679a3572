#pragma once

#include "platform/scene/TypeInfo.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane
{
/// Member names of an enumeration that declares them with PLATFORM_ENUM.
template <class E>
class KorEnum
{
    static_assert(std::is_enum_v<E>, "KorEnum works on enumerations");

public:
    static std::vector<std::string> GetStringValues()
    {
        std::vector<std::string> names;
        for (const auto& member : Info().members)
            names.push_back(member.first);
        return names;
    }

    /// As TryParse: a member name (case-sensitive) or a number. Throws std::invalid_argument otherwise.
    static E Parse(std::string_view aValue)
    {
        if (const std::optional<E> member = TryParse(aValue))
            return *member;
        throw std::invalid_argument("`" + std::string(aValue) + "` is not a member of the enumeration `" +
                                    Info().name + "`.");
    }

    /// A member name, or the number ToString writes for a value that is no member.
    static std::optional<E> TryParse(std::string_view aValue)
    {
        if (const std::optional<int> value = Info().ValueOf(aValue))
            return static_cast<E>(*value);
        int number = 0;
        const char* end = aValue.data() + aValue.size();
        const auto [stop, error] = std::from_chars(aValue.data(), end, number);
        if (!aValue.empty() && error == std::errc() && stop == end)
            return static_cast<E>(number);
        return std::nullopt;
    }

    /// The member's name; a value that is no member is written as its number (TryParse reads it).
    static std::string ToString(E aValue)
    {
        const int value = static_cast<int>(aValue);
        const char* name = Info().NameOf(value);
        return name != nullptr ? std::string(name) : std::to_string(value);
    }

private:
    static const Platform::EnumInfo& Info() { return Platform::EnumTraits<E>::Info(); }
};
} // namespace Korvane
