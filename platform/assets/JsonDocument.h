#pragma once
// Internal to the asset reader: JSON text parsed together with the text position of every value
// and key, so that semantic errors found later can still name a line and a column.

#include "platform/assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform
{
/// The location of a value inside a document, kept in two spellings: a JSON pointer (RFC 6901)
/// to look positions up, and a readable label for messages ("objects[0].fields.speed").
class JsonPath
{
public:
    JsonPath Key(std::string_view aKey) const;
    JsonPath Index(std::size_t aIndex) const;
    const std::string& Pointer() const { return _pointer; }
    const std::string& Label() const { return _label; }

private:
    std::string _pointer;
    std::string _label;
};

class JsonDocument
{
public:
    /// Documents nested deeper than this are rejected (it bounds the reader's recursion).
    static constexpr std::size_t MaxDepth = 64;

    /// Parses strict JSON (no comments, no duplicate keys). On failure returns null and fills
    /// aError's position and message (its file is left as it was).
    static std::unique_ptr<JsonDocument> Parse(std::string_view aText, AssetError& aError);

    const nlohmann::json& Root() const { return _root; }

    /// Fills aError's line and column with the start of the value at aPath, or of its key when
    /// aAtKey is set (the value of an object member). Unknown paths give the nearest known
    /// ancestor's position.
    void Locate(const JsonPath& aPath, AssetError& aError, bool aAtKey = false) const;

private:
    friend class JsonPositionRecorder;

    void LocateOffset(std::size_t aOffset, AssetError& aError) const;

    std::string _text;
    nlohmann::json _root;
    std::unordered_map<std::string, std::size_t> _valueOffsets;
    std::unordered_map<std::string, std::size_t> _keyOffsets;
    std::vector<std::size_t> _lineStarts;
};
} // namespace Platform
