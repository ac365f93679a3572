#pragma once

#include "platform/scene/TypeInfo.h"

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

    /// The member named exactly aValue (case-sensitive). Throws std::invalid_argument otherwise.
    static E Parse(std::string_view aValue)
    {
        if (const std::optional<E> member = TryParse(aValue))
            return *member;
        throw std::invalid_argument("`" + std::string(aValue) + "` is not a member of the enumeration `" +
                                    Info().name + "`.");
    }

    static std::optional<E> TryParse(std::string_view aValue)
    {
        if (const std::optional<int> value = Info().ValueOf(aValue))
            return static_cast<E>(*value);
        return std::nullopt;
    }

    /// The member's name; a value that is no member is written as its number.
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
