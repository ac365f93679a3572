#pragma once

namespace Korvane
{
/// How much the log lets through; each level passes what the levels after it pass, and more.
enum class Verbosity
{
    None = 0,
    Verbose = 1,
    Normal = 2,
    ErrorsAndWarnings = 3,
    Errors = 4
};
} // namespace Korvane
