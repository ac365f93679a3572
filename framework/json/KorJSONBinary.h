#pragma once

#include "framework/json/KorJSONItem.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane
{
/// Writes the binary form: little-endian numbers, strings as a 7-bit variable-length byte count
/// followed by UTF-8 bytes.
class KorJSONBinaryWriter
{
public:
    void WriteByte(std::uint8_t aValue) { _bytes.push_back(aValue); }
    void WriteInt32(std::int32_t aValue);
    void WriteFloat(float aValue);
    void WriteDouble(double aValue);
    void WriteString(std::string_view aValue);
    /// An item count; writing fails (KorJSONException) past what an int32 holds.
    void WriteCount(std::size_t aCount);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    void WriteLittleEndian(std::uint64_t aBits, int aByteCount);

    std::vector<std::uint8_t> _bytes;
};

/// Reads one binary document from a byte range. Every fault throws KorJSONException with the
/// byte offset where it was found.
class KorJSONBinaryReader
{
public:
    explicit KorJSONBinaryReader(std::span<const std::uint8_t> aBytes) : _bytes(aBytes) {}

    KorJSONItem::Ptr ReadDocument();

private:
    KorJSONItem::Ptr ReadItem(int aDepth);
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    /// A count of entries that each take at least aMinimumBytes.
    std::size_t ReadCount(std::size_t aMinimumBytes);
    std::uint64_t ReadLittleEndian(int aByteCount);
    void Require(std::size_t aByteCount, const char* aWhat);
    [[noreturn]] void Fail(const std::string& aMessage, std::size_t aOffset) const;

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};
} // namespace Korvane
