/*
 * Converts between JSON text and the document tree. Parse runs the nlohmann event parser over the
 * text, and TreeBuilder turns each event into a node attached to the innermost open container. A
 * handler that returns false stops the parser, and the stored message then becomes the
 * KorJSONException. AppendQuoted is the way back for strings and keys.
 */
#include "framework/json/KorJSONText.h"

#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONObject.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

namespace Korvane
{
namespace
{
// Builds the tree straight from parser events, so no intermediate document is made and the
// depth is checked as the text is read.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    KorJSONItem::Ptr root;

    bool null() override { return Leaf(std::make_shared<KorJSONData>("null")); }
    bool boolean(bool aValue) override { return Leaf(std::make_shared<KorJSONData>(aValue)); }
    bool number_integer(number_integer_t aValue) override
    {
        return Leaf(std::make_shared<KorJSONData>(std::to_string(aValue)));
    }
    bool number_unsigned(number_unsigned_t aValue) override
    {
        return Leaf(std::make_shared<KorJSONData>(std::to_string(aValue)));
    }
    // The source text is used instead of the parsed double, so "1.50" keeps its last zero and no
    // digits are lost to rounding.
    bool number_float(number_float_t /*aValue*/, const string_t& aText) override
    {
        return Leaf(std::make_shared<KorJSONData>(aText));
    }
    // The parser allows its string to be moved from, which saves a copy.
    bool string(string_t& aValue) override { return Leaf(std::make_shared<KorJSONData>(std::move(aValue))); }
    bool binary(binary_t& /*aValue*/) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t /*aCount*/) override { return Open(std::make_shared<KorJSONObject>()); }
    bool key(string_t& aKey) override
    {
        _key = std::move(aKey);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*aCount*/) override { return Open(std::make_shared<KorJSONArray>()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t aPosition, const std::string& /*aToken*/,
                     const nlohmann::detail::exception& aError) override
    {
        _error =
            "KorJSON Parse: " + std::string(aError.what()) + " (at byte " + std::to_string(aPosition) + ")";
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    // The first value becomes the root. Inside an object _key is the right name because the parser
    // reports each key just before its value.
    bool Leaf(KorJSONItem::Ptr aItem)
    {
        if (_stack.empty())
            root = std::move(aItem);
        else
            _stack.back()->Add(_key, std::move(aItem));
        return true;
    }

    bool Open(KorJSONItem::Ptr aContainer)
    {
        // The depth is tested before the container is attached: with a MaxDepth of 256, the 256th
        // nested container is accepted and the 257th ends the parse.
        if (static_cast<int>(_stack.size()) >= KorJSONItem::MaxDepth)
            return Fail("nesting deeper than " + std::to_string(KorJSONItem::MaxDepth) + " levels");
        // Attaching happens before the children arrive, because their keys will overwrite _key.
        // The stack and the tree share the same container, so children added later show up in the
        // tree.
        Leaf(aContainer);
        _stack.push_back(std::move(aContainer));
        return true;
    }

    bool Close()
    {
        _stack.pop_back();
        return true;
    }

    // Covers faults that are not syntax errors; those arrive through parse_error, which adds the
    // byte position.
    bool Fail(const std::string& aReason)
    {
        _error = "KorJSON Parse: " + aReason;
        return false;
    }

    // The open containers from outermost to innermost; empty before the root and again once it is
    // complete.
    std::vector<KorJSONItem::Ptr> _stack;
    std::string _key;
    std::string _error;
};
} // namespace

KorJSONItem::Ptr KorJSONText::Parse(std::string_view aJSON)
{
    TreeBuilder builder;
    // A stopped parse and a parse that produced no root both count as failure, so callers never
    // receive null.
    if (!nlohmann::json::sax_parse(aJSON.begin(), aJSON.end(), &builder) || builder.root == nullptr)
        throw KorJSONException(builder.Error().empty() ? "KorJSON Parse: no document" : builder.Error());
    return builder.root;
}

void KorJSONText::AppendQuoted(std::string& aOut, std::string_view aText)
{
    aOut.push_back('"');
    for (const char c : aText)
    {
        switch (c)
        {
        case '"':
            aOut += "\\\"";
            break;
        case '\\':
            aOut += "\\\\";
            break;
        case '\n':
            aOut += "\\n";
            break;
        case '\r':
            aOut += "\\r";
            break;
        case '\t':
            aOut += "\\t";
            break;
        case '\b':
            aOut += "\\b";
            break;
        case '\f':
            aOut += "\\f";
            break;
        default:
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative, pass as below 0x20 and be escaped. With it they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                aOut += escaped;
            }
            else
                aOut.push_back(c);
        }
    }
    aOut.push_back('"');
}
} // namespace Korvane
