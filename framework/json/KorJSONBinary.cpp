/*
 * Writes JSON items to a compact binary form and rebuilds the item tree from it. An item is a tag
 * byte followed by its payload; arrays and objects store a count and then their children, which
 * the reader handles by recursion. The reader moves one shared position through the bytes, and
 * lengths and counts are checked against what is left before they are used. Malformed input ends
 * in a KorJSONException.
 */
#include "framework/json/KorJSONBinary.h"

#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONBinaryTag.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONObject.h"

#include <bit>
#include <limits>

namespace Korvane
{
void KorJSONBinaryWriter::WriteLittleEndian(std::uint64_t aBits, int aByteCount)
{
    // Lowest byte first, whatever the byte order of the machine: 300 in four bytes becomes 2C 01
    // 00 00.
    for (int i = 0; i < aByteCount; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(aBits >> (8 * i)));
}

void KorJSONBinaryWriter::WriteInt32(std::int32_t aValue)
{
    WriteLittleEndian(static_cast<std::uint32_t>(aValue), 4);
}

void KorJSONBinaryWriter::WriteFloat(float aValue)
{
    // The bit pattern is stored rather than a rounded decimal, so the value survives the round
    // trip.
    WriteLittleEndian(std::bit_cast<std::uint32_t>(aValue), 4);
}

void KorJSONBinaryWriter::WriteDouble(double aValue)
{
    WriteLittleEndian(std::bit_cast<std::uint64_t>(aValue), 8);
}

void KorJSONBinaryWriter::WriteString(std::string_view aValue)
{
    // The same upper limit is enforced in ReadString, so a longer string could not be read back.
    if (aValue.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw KorJSONException("KorJSON Serialize: a string of " + std::to_string(aValue.size()) +
                               " bytes is too long for the binary form");
    std::size_t length = aValue.size();
    // The length goes out in 7-bit pieces, lowest first, with the high bit set while more follow.
    // A length of 300 is written as AC 02: 300 & 0x7F is 0x2C, plus the flag, and 300 >> 7 is 2.
    while (length >= 0x80)
    {
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), aValue.begin(), aValue.end());
}

void KorJSONBinaryWriter::WriteCount(std::size_t aCount)
{
    if (aCount > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw KorJSONException("KorJSON Serialize: " + std::to_string(aCount) +
                               " children are too many for the binary form");
    WriteInt32(static_cast<std::int32_t>(aCount));
}

KorJSONItem::Ptr KorJSONBinaryReader::ReadDocument()
{
    // Starting over at the first byte lets the same reader be used again; the root counts as depth
    // 1.
    _position = 0;
    return ReadItem(1);
}

void KorJSONBinaryReader::Fail(const std::string& aMessage, std::size_t aOffset) const
{
    throw KorJSONException("KorJSON Deserialize: " + aMessage + " (at byte " + std::to_string(aOffset) +
                           " of " + std::to_string(_bytes.size()) + ")");
}

void KorJSONBinaryReader::Require(std::size_t aByteCount, const char* aWhat)
{
    // The position never passes the end, so this subtraction cannot wrap, whereas adding
    // aByteCount to the position could.
    if (_bytes.size() - _position < aByteCount)
        Fail(std::string("unexpected end of data reading ") + aWhat + ": " + std::to_string(aByteCount) +
                 " bytes needed, " + std::to_string(_bytes.size() - _position) + " left",
             _position);
}

// Does no bounds check of its own; callers must call Require for the same number of bytes first.
std::uint64_t KorJSONBinaryReader::ReadLittleEndian(int aByteCount)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < aByteCount; ++i)
        bits |= static_cast<std::uint64_t>(_bytes[_position++]) << (8 * i);
    return bits;
}

std::uint8_t KorJSONBinaryReader::ReadByte()
{
    Require(1, "a byte");
    return _bytes[_position++];
}

std::int32_t KorJSONBinaryReader::ReadInt32()
{
    Require(4, "an int32");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}

float KorJSONBinaryReader::ReadFloat()
{
    Require(4, "a float");
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}

double KorJSONBinaryReader::ReadDouble()
{
    Require(8, "a double");
    return std::bit_cast<double>(ReadLittleEndian(8));
}

std::string KorJSONBinaryReader::ReadString()
{
    // Errors about the length point at its first byte, not at where reading stopped.
    const std::size_t start = _position;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7)
    {
        // Shifts 0 to 28 cover five bytes, so a sixth is refused before it is read. Five bytes
        // carry up to 35 bits, more than an int32 holds, which is why length is 64 bits wide and
        // checked again below.
        if (shift > 28)
            Fail("malformed string length (more than 5 bytes)", start);
        const std::uint8_t byte = ReadByte();
        length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        Fail("string length " + std::to_string(length) + " is out of range", start);
    // Must come before the copy, which would otherwise read past the end of the buffer.
    if (length > _bytes.size() - _position)
        Fail("string length " + std::to_string(length) + " is larger than the " +
                 std::to_string(_bytes.size() - _position) + " bytes left",
             start);
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _position),
                     static_cast<std::size_t>(length));
    _position += static_cast<std::size_t>(length);
    return text;
}

std::size_t KorJSONBinaryReader::ReadCount(std::size_t aMinimumBytes)
{
    const std::size_t start = _position;
    const std::int32_t count = ReadInt32();
    if (count < 0)
        Fail("negative count " + std::to_string(count), start);
    // Checked before anything is allocated, so a forged count cannot exhaust memory.
    const std::size_t left = _bytes.size() - _position;
    // Dividing avoids an overflow that multiplying the count could cause. With 5 bytes left and at
    // least 2 per entry, 5 / 2 allows 2 entries, so a count of 3 is refused. aMinimumBytes must
    // not be zero.
    if (static_cast<std::size_t>(count) > left / aMinimumBytes)
        Fail("count " + std::to_string(count) + " is larger than the " + std::to_string(left) +
                 " bytes left can hold",
             start);
    return static_cast<std::size_t>(count);
}

KorJSONItem::Ptr KorJSONBinaryReader::ReadItem(int aDepth)
{
    const std::size_t start = _position;
    // Each level is a recursive call, so this limit also bounds the stack that nested input can
    // use.
    if (aDepth > KorJSONItem::MaxDepth)
        Fail("nesting deeper than " + std::to_string(KorJSONItem::MaxDepth) + " levels", start);
    const std::uint8_t tag = ReadByte();
    switch (static_cast<KorJSONBinaryTag>(tag))
    {
    case KorJSONBinaryTag::Array:
    {
        const std::size_t count = ReadCount(1); // an item is at least its tag
        auto array = std::make_shared<KorJSONArray>();
        for (std::size_t i = 0; i < count; ++i)
            array->Add(ReadItem(aDepth + 1));
        return array;
    }
    case KorJSONBinaryTag::Object:
    {
        const std::size_t count = ReadCount(2); // a key length byte and a tag
        auto object = std::make_shared<KorJSONObject>();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Read in a statement of its own because the key precedes the value in the data, and
            // C++ leaves the evaluation order of function arguments open.
            std::string key = ReadString();
            object->Add(key, ReadItem(aDepth + 1));
        }
        return object;
    }
    case KorJSONBinaryTag::Value:
        return std::make_shared<KorJSONData>(ReadString());
    case KorJSONBinaryTag::IntValue:
        return std::make_shared<KorJSONData>(static_cast<int>(ReadInt32()));
    case KorJSONBinaryTag::DoubleValue:
        return std::make_shared<KorJSONData>(ReadDouble());
    case KorJSONBinaryTag::BoolValue:
        // Any byte other than zero reads as true.
        return std::make_shared<KorJSONData>(ReadByte() != 0);
    case KorJSONBinaryTag::FloatValue:
        return std::make_shared<KorJSONData>(ReadFloat());
    }
    // Reached when the tag matches no case; without a known tag the size of the payload is
    // unknown, so the item cannot be skipped.
    throw KorJSONException("KorJSON Deserialize: Unknown tag " + std::to_string(tag));
}
} // namespace Korvane
