/*
 * Gathers what a timing display needs about one system: a readable name and role flags worked out
 * once at construction, then running Execute statistics fed by AddSample. Average divides the
 * total by the count, so ResetAverages clears them together and leaves the Initialize time alone.
 */
#include "framework/core/KorSystemInfo.h"

#include "framework/core/ISystem.h"
#include "framework/core/KorBaseScenario.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Korvane
{
namespace
{
std::string ClassName(const ISystem& aSystem)
{
    const char* mangled = typeid(aSystem).name();
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as the deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : mangled;
    // Template arguments go first, because a "::" inside them would mislead the rfind below:
    // "A::B<C::D>" becomes "A::B", then "B".
    if (const std::size_t angle = name.find('<'); angle != std::string::npos)
        name.erase(angle);
    if (const std::size_t scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    return name;
}
} // namespace

KorSystemInfo::KorSystemInfo(ISystem& aSystem)
    : system(&aSystem), isInitializeSystem(dynamic_cast<IInitializeSystem*>(&aSystem) != nullptr),
      isExecuteSystem(dynamic_cast<IExecuteSystem*>(&aSystem) != nullptr)
{
    if (const auto* scenario = dynamic_cast<const KorBaseScenario*>(&aSystem))
        name = scenario->Name();
    else
    {
        name = ClassName(aSystem);
        constexpr std::string_view suffix = "System";
        // The strict comparison keeps a class named just "System" from ending up with an empty
        // name.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            name.erase(name.size() - suffix.size());
    }
}

void KorSystemInfo::AddSample(double aMilliseconds)
{
    // The first sample sets both bounds; otherwise the initial zero minimum would outlast every
    // positive time.
    if (count == 0 || aMilliseconds < minimum)
        minimum = aMilliseconds;
    if (count == 0 || aMilliseconds > maximum)
        maximum = aMilliseconds;
    accumulated += aMilliseconds;
    ++count;
}

void KorSystemInfo::ResetAverages()
{
    accumulated = 0;
    minimum = 0;
    maximum = 0;
    count = 0;
}
} // namespace Korvane
