/*
 * Keeps a table from path to factory, filled by static initialisers through the declaration macro,
 * and runs a command by making a fresh object for each call.
 */
#include "platform/console/ConsoleCommand.h"

#include "platform/log/EngineLog.h"

#include <algorithm>
#include <exception>
#include <map>

namespace Platform
{
namespace
{
std::map<std::string, ConsoleCommands::Entry>& Registry()
{
    // Built on the first call, so declarations in other source files can register whatever order
    // their statics are initialised in.
    static std::map<std::string, ConsoleCommands::Entry> registry;
    return registry;
}
} // namespace

bool ConsoleCommands::Declare(std::string aPath, std::string aDescription, FactoryDelegate aFactory)
{
    // The entry takes a copy of aPath, because the next line moves it into the key.
    Entry entry{aPath, std::move(aDescription), std::move(aFactory)};
    Registry()[std::move(aPath)] = std::move(entry);
    return true;
}

std::vector<ConsoleCommands::Entry> ConsoleCommands::All()
{
    std::vector<Entry> entries;
    for (const auto& [path, entry] : Registry())
        entries.push_back(entry);
    return entries;
}

bool ConsoleCommands::Execute(const std::string& aPath)
{
    const auto found = Registry().find(aPath);
    if (found == Registry().end() || !found->second.factory)
        return false;
    try
    {
        std::unique_ptr<ConsoleCommand> command = found->second.factory();
        EngineLog::Info("[Console] " + aPath);
        command->Execute();
    }
    catch (const std::exception& e)
    {
        EngineLog::Error("[Console] The command `" + aPath + "` failed: " + e.what());
    }
    // True means the command was found, even when it threw a std::exception, which is logged
    // above.
    return true;
}
} // namespace Platform
