#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
/// A command of the debug console, found by its declared path ("Test/Money": group "Test",
/// command "Money"). Declare one with PLATFORM_CONSOLE_COMMAND in its .cpp.
class ConsoleCommand
{
public:
    virtual ~ConsoleCommand() = default;
    /// Runs when the command is chosen in the console.
    virtual void Execute() = 0;
};

/// Every declared command, by path.
class ConsoleCommands
{
public:
    using FactoryDelegate = std::function<std::unique_ptr<ConsoleCommand>()>;

    struct Entry
    {
        std::string path;
        std::string description;
        FactoryDelegate factory;
    };

    /// Declares a command; a second one under the same path replaces the first.
    static bool Declare(std::string aPath, std::string aDescription, FactoryDelegate aFactory);
    /// Sorted by path.
    static std::vector<Entry> All();
    /// Runs the command at aPath; false when there is none.
    static bool Execute(const std::string& aPath);
};
} // namespace Platform

#define PLATFORM_CONSOLE_COMMAND_CAT2(a, b) a##b
#define PLATFORM_CONSOLE_COMMAND_CAT(a, b) PLATFORM_CONSOLE_COMMAND_CAT2(a, b)
/// In the command's .cpp, at global scope: PLATFORM_CONSOLE_COMMAND(MoneyCommand, "Test/Money", "").
#define PLATFORM_CONSOLE_COMMAND(Class, Path, Description)                                                   \
    static const bool PLATFORM_CONSOLE_COMMAND_CAT(_consoleCommand, __LINE__) =                              \
        ::Platform::ConsoleCommands::Declare(Path, Description, [] { return std::make_unique<Class>(); });
