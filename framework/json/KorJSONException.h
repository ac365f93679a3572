#pragma once

#include <stdexcept>
#include <string>

namespace Korvane
{
/// A document that cannot be read (bad bytes, bad text, a missing file) or written.
class KorJSONException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
} // namespace Korvane
