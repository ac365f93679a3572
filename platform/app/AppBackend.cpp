/*
 * Keeps a table of backend factories by name, which RegisterFactory fills and Create looks up.
 */
#include "platform/app/AppBackend.h"

#include <map>

namespace Platform
{
namespace
{
std::map<std::string, AppBackend::FactoryDelegate, std::less<>>& Factories()
{
    // Built on first use, so a static initialiser in another file can register safely. std::less<>
    // lets find take a string_view without building a string.
    static std::map<std::string, AppBackend::FactoryDelegate, std::less<>> factories;
    return factories;
}
} // namespace

void AppBackend::RegisterFactory(std::string aName, FactoryDelegate aFactory)
{
    Factories()[std::move(aName)] = std::move(aFactory);
}

std::unique_ptr<AppBackend> AppBackend::Create(std::string_view aName, const AppConfig& aConfig)
{
    const auto it = Factories().find(aName);
    // Calling an empty std::function would throw, so one counts as unknown.
    if (it == Factories().end() || !it->second)
        return nullptr;
    return it->second(aConfig);
}
} // namespace Platform
