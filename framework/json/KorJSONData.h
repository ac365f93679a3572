#pragma once

#include "framework/json/KorJSONItem.h"

#include <string>
#include <string_view>

namespace Korvane
{
/// A leaf holding one value as text.
class KorJSONData : public KorJSONItem
{
public:
    explicit KorJSONData(std::string aValue) : KorJSONItem(std::move(aValue)) {}
    explicit KorJSONData(std::string_view aValue) : KorJSONItem(std::string(aValue)) {}
    explicit KorJSONData(const char* aValue) : KorJSONItem(std::string(aValue != nullptr ? aValue : "")) {}
    explicit KorJSONData(int aValue);
    explicit KorJSONData(float aValue);
    explicit KorJSONData(double aValue);
    explicit KorJSONData(bool aValue);

    /// Picks the first binary form that gives back the text exactly: int, float, double, bool,
    /// else the text itself.
    void Serialize(KorJSONBinaryWriter& aWriter) const override;
    /// Bare when the text is exactly an integer; quoted and escaped otherwise.
    void WriteText(std::string& aOut, const std::string* aIndent) const override;
};
} // namespace Korvane
