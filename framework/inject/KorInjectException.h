#pragma once

#include <stdexcept>
#include <string>

namespace Korvane
{
/// A faulty registration or lookup in the injection container. what() is the message the caller
/// sees; Cause() tells what went wrong underneath, for errors that wrap another one.
class KorInjectException : public std::runtime_error
{
public:
    explicit KorInjectException(const std::string& aMessage, std::string aCause = {})
        : std::runtime_error(aMessage), _cause(std::move(aCause))
    {
    }

    const std::string& Cause() const { return _cause; }

private:
    std::string _cause;
};
} // namespace Korvane
