#pragma once

#include "platform/app/AppConfig.h"

#include <iosfwd>

namespace Platform
{
/// The program's command line (--help lists it).
class CommandLine
{
public:
    /// Reads the arguments into aConfig. Returns false when the program should end at once: help
    /// was printed to aOut (aExitCode 0) or an argument was wrong and the error went to aErr
    /// (aExitCode non-zero).
    static bool Parse(int aArgc, const char* const* aArgv, AppConfig& aConfig, int& aExitCode,
                      std::ostream& aOut, std::ostream& aErr);
};
} // namespace Platform
