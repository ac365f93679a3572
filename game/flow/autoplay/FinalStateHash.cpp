/*
 * Folds the save record and then the ground mask into one 64-bit number, byte by byte, and logs it
 * with two counts that help to tell differing runs apart. The order of feeding is part of the
 * result, so changing it, or the width of a value, changes the hash of an unchanged state.
 */
#include "game/flow/autoplay/FinalStateHash.h"

#include "game/world/painting/GroundPainter.h"
#include "platform/log/EngineLog.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/World.h"

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <variant>

namespace Verdalune
{
namespace
{
class Fnv1a
{
public:
    void Add(const void* aData, std::size_t aSize)
    {
        const auto* bytes = static_cast<const unsigned char*>(aData);
        for (std::size_t i = 0; i < aSize; ++i)
        {
            // FNV-1a takes the XOR before the multiplication; the product wraps at 64 bits by
            // design.
            _value ^= bytes[i];
            _value *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& aText)
    {
        // The length goes in first so that neighbouring texts can't blur: "ab", "c" and "a", "bc"
        // differ. It is widened to 64 bits whatever the size of size_t.
        const std::uint64_t size = aText.size();
        Add(&size, sizeof size);
        Add(aText.data(), aText.size());
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};
} // namespace

std::uint64_t FinalStateHash::Compute(const Platform::Prefs& aRecord, const GroundPainter* aGround)
{
    Fnv1a hash;
    for (const auto& [key, value] : aRecord.Values())
    {
        hash.Add(key);
        // The alternative's index keeps apart values of different types whose bytes agree.
        const std::uint8_t kind = static_cast<std::uint8_t>(value.index());
        hash.Add(&kind, 1);
        std::visit(
            [&](const auto& aValue)
            {
                // A string's own bytes hold a pointer, which varies between runs, so its text is
                // hashed instead.
                if constexpr (std::is_same_v<std::decay_t<decltype(aValue)>, std::string>)
                    hash.Add(aValue);
                else
                    hash.Add(&aValue, sizeof aValue);
            },
            value);
    }
    // The count is hashed even when it is 0, and that also keeps the loop off a null painter.
    const std::int32_t pixels = aGround != nullptr ? aGround->PixelCount() : 0;
    hash.Add(&pixels, sizeof pixels);
    for (int i = 0; i < pixels; ++i)
    {
        const auto mask = static_cast<std::int8_t>(aGround->GetMaskValue(i));
        hash.Add(&mask, 1);
    }
    return hash.Value();
}

std::string FinalStateHash::ToText(std::uint64_t aHash)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(aHash));
    return text;
}

void FinalStateHash::Print(const Platform::World& aWorld, const Platform::Prefs& aRecord)
{
    const GroundPainter* ground = aWorld.FindComponent<GroundPainter>();
    int wet = 0;
    for (int i = 0; ground != nullptr && i < ground->PixelCount(); ++i)
        wet += ground->GetMaskValue(i) == GroundPainter::PaintedPixel ? 1 : 0;
    Platform::EngineLog::Info(
        "[App] Final state hash " + ToText(Compute(aRecord, ground)) + " (save record of " +
        std::to_string(aRecord.Values().size()) + " values, " +
        (ground != nullptr ? std::to_string(wet) + " wet texels" : std::string("no ground")) + ").");
}
} // namespace Verdalune
