/*
 * Converts a leaf's text to its binary and JSON forms. A number form is chosen only when printing
 * the parsed number gives back the very same text, so the stored text, not a type, decides the
 * output. The numeric and bool constructors turn their value into text at once through the SetAs
 * methods.
 */
#include "framework/json/KorJSONData.h"

#include "framework/json/KorJSONBinary.h"
#include "framework/json/KorJSONBinaryTag.h"
#include "framework/json/KorJSONText.h"
#include "framework/utils/KorNumber.h"

namespace Korvane
{
namespace
{
// Parsing alone is not enough: "007" may parse as 7, but 7 prints as "7", so the text is not taken
// for an integer and keeps its zeros.
std::optional<int> ExactInt(const std::string& aText)
{
    const std::optional<int> value = KorNumber::ParseInt(aText);
    return value && KorNumber::ToString(*value) == aText ? value : std::nullopt;
}
} // namespace

KorJSONData::KorJSONData(int aValue)
{
    SetAsInt(aValue);
}

KorJSONData::KorJSONData(float aValue)
{
    SetAsFloat(aValue);
}

KorJSONData::KorJSONData(double aValue)
{
    SetAsDouble(aValue);
}

KorJSONData::KorJSONData(bool aValue)
{
    SetAsBool(aValue);
}

void KorJSONData::Serialize(KorJSONBinaryWriter& aWriter) const
{
    if (const std::optional<int> value = ExactInt(_value))
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::IntValue));
        aWriter.WriteInt32(*value);
        return;
    }
    // Float is tried before double because it takes 4 bytes instead of 8; text that a float cannot
    // reproduce falls through.
    if (const std::optional<float> value = KorNumber::ParseFloat(_value);
        value && KorNumber::ToString(*value) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::FloatValue));
        aWriter.WriteFloat(*value);
        return;
    }
    if (const std::optional<double> value = KorNumber::ParseDouble(_value);
        value && KorNumber::ToString(*value) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(*value);
        return;
    }
    if (_value == "true" || _value == "false")
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::BoolValue));
        aWriter.WriteByte(_value == "true" ? 1 : 0);
        return;
    }
    KorJSONItem::Serialize(aWriter);
}

void KorJSONData::WriteText(std::string& aOut, const std::string* /*aIndent*/) const
{
    if (ExactInt(_value))
        aOut += _value;
    else
        KorJSONText::AppendQuoted(aOut, _value);
}
} // namespace Korvane
