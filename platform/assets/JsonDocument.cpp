/*
 * Parses JSON into a DOM while noting the offset at which each key and value starts, so that a
 * later message about a JsonPath can give line and column. Parse feeds the text to nlohmann's SAX
 * parser through a counting iterator; the recorder receives the events, builds the tree and files
 * the offsets under JSON pointers. Locate later looks a path up in those tables and LocateOffset
 * turns the offset into a position. Iterator and recorder share one counter, a local of Parse.
 */
#include "platform/assets/JsonDocument.h"

#include <algorithm>
#include <iterator>

namespace Platform
{
// Extends two forms of the path at once: the pointer, escaped so that a '/' in a name can't pass
// for a separator, and the label as people read it. Key "a/b" under "x" gives "/x/a~1b" and
// "x.a/b".
JsonPath JsonPath::Key(std::string_view aKey) const
{
    JsonPath child = *this;
    child._pointer += '/';
    for (char c : aKey)
    {
        if (c == '~')
            child._pointer += "~0";
        else if (c == '/')
            child._pointer += "~1";
        else
            child._pointer += c;
    }
    if (!child._label.empty())
        child._label += '.';
    child._label += aKey;
    return child;
}

// Index 2 under "items" gives the pointer "/items/2" and the label "items[2]".
JsonPath JsonPath::Index(std::size_t aIndex) const
{
    JsonPath child = *this;
    child._pointer += '/' + std::to_string(aIndex);
    child._label += '[' + std::to_string(aIndex) + ']';
    return child;
}

namespace
{
// nlohmann's SAX events carry no positions, so the parser reads through this iterator, which
// counts what has been consumed. At each event the count is at (or, after a number, one past)
// the end of the event's token; the token therefore starts at the first character after the
// previous event's count that is neither white space nor a ',' or ':' separator.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies of the iterator share aConsumed, so the count reaches the recorder even though the
    // parser works on its own copy.
    CountingIterator(const char* aPosition, const char* aBegin, std::size_t* aConsumed)
        : _position(aPosition), _begin(aBegin), _consumed(aConsumed)
    {
    }
    reference operator*() const { return *_position; }
    CountingIterator& operator++()
    {
        ++_position;
        *_consumed = static_cast<std::size_t>(_position - _begin);
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& aOther) const { return _position == aOther._position; }
    bool operator!=(const CountingIterator& aOther) const { return _position != aOther._position; }

private:
    const char* _position;
    const char* _begin;
    std::size_t* _consumed;
};

// The part of nlohmann's message after its own "at line L, column C: " prefix.
std::string StripParseErrorPrefix(const std::string& aWhat)
{
    std::size_t at = aWhat.find("column ");
    // Messages without a position are cut after "] " instead. Both separators are two characters
    // long, which is why `at + 2` fits either.
    at = at == std::string::npos ? aWhat.find("] ") : aWhat.find(": ", at);
    if (at == std::string::npos)
        return aWhat;
    return aWhat.substr(at + 2);
}
} // namespace

// Builds the DOM from SAX events and records where each value and key starts.
class JsonPositionRecorder
{
public:
    using json = nlohmann::json;

    JsonPositionRecorder(JsonDocument& aDocument, const std::size_t& aConsumed, AssetError& aError)
        : _doc(aDocument), _consumed(aConsumed), _error(aError)
    {
    }

    // The names nlohmann's SAX interface calls.
    // NOLINTBEGIN(readability-identifier-naming)
    bool null() { return Value(json(nullptr)); }
    bool boolean(bool aValue) { return Value(json(aValue)); }
    bool number_integer(json::number_integer_t aValue) { return Value(json(aValue)); }
    bool number_unsigned(json::number_unsigned_t aValue) { return Value(json(aValue)); }
    bool number_float(json::number_float_t aValue, const json::string_t&) { return Value(json(aValue)); }
    bool string(json::string_t& aValue) { return Value(json(std::move(aValue))); }
    bool binary(json::binary_t&) { return Fail(TokenStart(), "binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& aKey)
    {
        const std::size_t start = TokenStart();
        Frame& frame = _stack.back();
        // Assigning to an existing member would silently replace the earlier value, so the repeat
        // is refused here.
        if (frame.container->contains(aKey))
            return Fail(start, "duplicate key \"" + aKey + "\"");
        // Kept until the value's event arrives, when Place uses it to choose the slot.
        frame.key = aKey;
        _doc._keyOffsets[frame.pointer + '/' + Escape(aKey)] = start;
        return true;
    }

    bool parse_error(std::size_t aPosition, const std::string&, const nlohmann::detail::exception& aException)
    {
        _error.message = StripParseErrorPrefix(aException.what());
        // aPosition counts the characters read, so the last one read lies one before it: a count
        // of 5 means offset 4.
        _doc.LocateOffset(aPosition > 0 ? aPosition - 1 : 0, _error);
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

private:
    // `container` points into the DOM. It stays valid because only the innermost open container
    // grows; an outer array can move its elements only after the inner frames are popped.
    struct Frame
    {
        json* container;
        std::string pointer;
        std::string key; // the pending member name while inside an object
    };

    // Goes through JsonPath::Key and drops the leading '/', so that recorded pointers are spelled
    // exactly like those Locate looks up.
    static std::string Escape(std::string_view aKey) { return JsonPath().Key(aKey).Pointer().substr(1); }

    // Call it exactly once per key or value, as it also moves _previousEnd to the end of the
    // current token. In {"a": 12} the key leaves _previousEnd at 4; the value's search then skips
    // the ':' and the space and stops at 6.
    std::size_t TokenStart()
    {
        const std::string& text = _doc._text;
        std::size_t at = std::min(_previousEnd, text.size());
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' ||
                                    text[at] == '\r' || text[at] == ',' || text[at] == ':'))
            ++at;
        _previousEnd = _consumed;
        return at;
    }

    // Places aValue where the next value goes; returns it and its pointer.
    json* Place(json aValue, std::string& aPointer)
    {
        if (_stack.empty())
        {
            _doc._root = std::move(aValue);
            aPointer.clear();
            return &_doc._root;
        }
        Frame& frame = _stack.back();
        if (frame.container->is_array())
        {
            // The size is read before push_back, so the first element gets index 0.
            aPointer = frame.pointer + '/' + std::to_string(frame.container->size());
            frame.container->push_back(std::move(aValue));
            return &frame.container->back();
        }
        aPointer = frame.pointer + '/' + Escape(frame.key);
        json& slot = (*frame.container)[frame.key];
        slot = std::move(aValue);
        return &slot;
    }

    bool Value(json aValue)
    {
        const std::size_t start = TokenStart();
        std::string pointer;
        Place(std::move(aValue), pointer);
        _doc._valueOffsets[pointer] = start;
        return true;
    }

    bool Open(json aContainer)
    {
        const std::size_t start = TokenStart();
        // The stack holds the containers already open, so MaxDepth levels are accepted and the
        // next one fails.
        if (_stack.size() >= JsonDocument::MaxDepth)
            return Fail(start, "nested deeper than " + std::to_string(JsonDocument::MaxDepth) + " levels");
        std::string pointer;
        json* container = Place(std::move(aContainer), pointer);
        _doc._valueOffsets[pointer] = start;
        _stack.push_back({container, std::move(pointer), {}});
        return true;
    }

    bool Close()
    {
        // A closing bracket has no recorded start but must still be passed over. In [{}, 1] the 1
        // would otherwise seem to start at the '}'.
        _previousEnd = _consumed;
        _stack.pop_back();
        return true;
    }

    // Returning false makes sax_parse stop, so aError keeps the first problem.
    bool Fail(std::size_t aOffset, std::string aMessage)
    {
        _error.message = std::move(aMessage);
        _doc.LocateOffset(aOffset, _error);
        return false;
    }

    JsonDocument& _doc;
    const std::size_t& _consumed;
    AssetError& _error;
    std::vector<Frame> _stack;
    std::size_t _previousEnd = 0;
};

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view aText, AssetError& aError)
{
    auto doc = std::make_unique<JsonDocument>();
    // The document keeps its own copy, since the offsets are turned into lines long after the
    // caller's text may be gone.
    doc->_text.assign(aText);
    doc->_lineStarts.push_back(0);
    for (std::size_t i = 0; i < doc->_text.size(); ++i)
        if (doc->_text[i] == '\n')
            doc->_lineStarts.push_back(i + 1);

    std::size_t consumed = 0;
    const char* begin = doc->_text.data();
    const char* end = begin + doc->_text.size();
    JsonPositionRecorder recorder(*doc, consumed, aError);
    if (!nlohmann::json::sax_parse(CountingIterator(begin, begin, &consumed),
                                   CountingIterator(end, begin, &consumed), &recorder))
        return nullptr;
    return doc;
}

void JsonDocument::Locate(const JsonPath& aPath, AssetError& aError, bool aAtKey) const
{
    aError.field = aPath.Label();
    std::string pointer = aPath.Pointer();
    if (aAtKey)
        if (auto it = _keyOffsets.find(pointer); it != _keyOffsets.end())
            return LocateOffset(it->second, aError);
    // Climbs to the nearest recorded ancestor: a missing "/objects/0/name" is reported at
    // "/objects/0". A pointer that isn't empty starts with '/', so rfind always finds one.
    while (true)
    {
        if (auto it = _valueOffsets.find(pointer); it != _valueOffsets.end())
            return LocateOffset(it->second, aError);
        if (pointer.empty())
            break;
        pointer.erase(pointer.rfind('/'));
    }
    // Reached when not even the root was recorded; zero stands for no position.
    aError.line = aError.column = 0;
}

void JsonDocument::LocateOffset(std::size_t aOffset, AssetError& aError) const
{
    aOffset = std::min(aOffset, _text.size());
    const auto next = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), aOffset);
    const std::size_t lineStart = *(next - 1);
    aError.line = static_cast<int>(next - _lineStarts.begin());
    // Columns count characters: UTF-8 continuation bytes do not start a new one.
    int column = 1;
    for (std::size_t i = lineStart; i < aOffset; ++i)
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) != 0x80)
            ++column;
    aError.column = column;
}
} // namespace Platform
