#pragma once

#include <stdexcept>
#include <string>

namespace Korvane
{
/// A node type that can't be matched against entities (two slots of one component type).
class KorFamilyException : public std::logic_error
{
public:
    explicit KorFamilyException(const std::string& aMessage) : std::logic_error(aMessage) {}
};
} // namespace Korvane
