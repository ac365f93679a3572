/*
 * Builds rich-text log entries and passes them to the engine log. The plain, Important and Editor
 * entry points differ only in the importance, kind and flags they give to Write, which has Compose
 * filter and build the text in a reused buffer. CompileMessage runs the same Compose but returns
 * the text instead of logging it. Assert takes its own path, without the verbosity filter. The
 * shared settings, such as enabled, the two verbosity levels and stripHtmlTags, are read on each
 * call, so a change applies from the next entry.
 */
#include "framework/log/A.h"

#include "platform/log/EngineLog.h"

#include <array>

namespace Korvane
{
namespace
{
constexpr std::string_view EditorPrefix = "[Editor] ";
// The four colour constants are opening tags only, so Compose has to add a "</color>" for each one
// it uses. ImportantMark closes its own tags.
constexpr std::string_view VerboseColor = "<color=#666666>";
constexpr std::string_view SenderColor = "<color=#6b854a>";
constexpr std::string_view SenderColorImportant = "<color=#785814>";
constexpr std::string_view VerboseSenderColor = "<color=#6b854a>";
constexpr std::string_view ImportantMark = "<b><color=#f4c560><size=14>★ </size></color></b>";

// An entry is composed in a buffer kept between entries, so a warm entry allocates nothing. A
// listener of the engine log may write an entry while it is handed one: each nesting level has
// its own buffer (deeper than the kept ones, a buffer of its own).
class EntryBuffer
{
public:
    // The depth is read before it is raised, so the outermost entry uses kept buffer 0 and a
    // nested one buffer 1. From depth 4 on, the text goes into _own.
    EntryBuffer() : _text(Depth() < kKept ? Kept()[static_cast<std::size_t>(Depth())] : _own) { ++Depth(); }
    ~EntryBuffer()
    {
        // Clearing empties the string but in practice keeps its capacity, which is what makes
        // reuse cheap. Entries must end in the reverse order of their creation, as local variables
        // do, or two of them could share a buffer.
        _text.clear();
        --Depth();
    }
    // A copy would lower the depth a second time when destroyed.
    EntryBuffer(const EntryBuffer&) = delete;
    EntryBuffer& operator=(const EntryBuffer&) = delete;

    std::string& Text() { return _text; }

private:
    static constexpr int kKept = 4;
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
    static std::array<std::string, kKept>& Kept()
    {
        static std::array<std::string, kKept> kept;
        return kept;
    }

    std::string _own;
    std::string& _text;
};

// Drops every "<...>" (up to the next '>', so an unclosed '<' runs to the next tag's end).
void StripTags(std::string& aText)
{
    // Works in place: kept never runs ahead of i, so no unread character is overwritten.
    // "<b>Hi</b>" becomes "Hi", while "a < b" stays as it is because no '>' follows.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < aText.size();)
    {
        if (aText[i] == '<')
            if (const std::size_t close = aText.find('>', i + 1); close != std::string::npos)
            {
                i = close + 1;
                continue;
            }
        aText[kept++] = aText[i++];
    }
    aText.resize(kept);
}

Platform::LogSeverity SeverityOf(A::LogKind aKind)
{
    switch (aKind)
    {
    case A::LogKind::Warning:
        return Platform::LogSeverity::Warning;
    case A::LogKind::Error:
        return Platform::LogSeverity::Error;
    case A::LogKind::Normal:
        break;
    }
    return Platform::LogSeverity::Info;
}
} // namespace

// Decides whether an entry is written at all. Nothing passes while enabled is false, not even a
// forced entry. Otherwise aForce lifts an entry over the None, ErrorsAndWarnings and Errors
// levels: at Errors a Warning is dropped, but a LogForce message gets through. At None even errors
// are dropped unless forced.
bool A::Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce)
{
    if (!enabled)
        return false;
    switch (aIsEditor ? editorVerbosity : verbosity)
    {
    case Verbosity::None:
        return aForce;
    case Verbosity::Verbose:
        return true;
    case Verbosity::Normal:
        // Force plays no part here; only verbose entries are held back.
        return !aIsVerbose;
    case Verbosity::ErrorsAndWarnings:
        return aLogKind != LogKind::Normal || aForce;
    case Verbosity::Errors:
        return aLogKind == LogKind::Error || aForce;
    }
    // A value outside the enumeration (a bad cast or a bad setting) lets everything through
    // rather than silencing the log.
    return true;
}

// When the filter rejects the entry, success is false and the message stays empty.
A::LogResult A::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const KorLogText& aSender,
                               const KorLogText& aMessage, bool aIsVerbose, std::string_view aHexColor,
                               bool aForce)
{
    LogResult result;
    result.success = Compose(result.message, aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose,
                             aHexColor, aForce);
    return result;
}

// Appends the finished entry to aBuffer, or returns false and leaves it untouched. aBuffer should
// be empty on entry, because tag stripping works on the whole buffer and not only on the part
// added here.
bool A::Compose(std::string& aBuffer, int aImportance, bool aIsEditor, LogKind aLogKind,
                const KorLogText& aSender, const KorLogText& aMessage, bool aIsVerbose,
                std::string_view aHexColor, bool aForce)
{
    if (!Passes(aIsEditor, aLogKind, aIsVerbose, aForce))
        return false;

    // Importance 0 is the larger style and 1 the merely bold one; any other value, such as the -1
    // most entry points pass, gets no mark.
    const bool important = aImportance == 0 || aImportance == 1;
    std::string_view closer;
    if (important)
    {
        aBuffer.append(ImportantMark);
        aBuffer.append(aImportance == 1 ? "<b>" : "<size=14><b>");
        // The closing tags mirror the opening ones in reverse, and they are added last because the
        // colour tag opens inside them.
        closer = aImportance == 1 ? "</b>" : "</b></size>";
    }

    bool colorOpened = true;
    // Verbose grey takes precedence over aHexColor.
    if (aIsVerbose)
        aBuffer.append(VerboseColor);
    else if (!aHexColor.empty())
    {
        aBuffer.append("<color=");
        // The '#' is optional for callers: "ff0000" and "#ff0000" both give <color=#ff0000>. The
        // emptiness test above is what allows front() here.
        if (aHexColor.front() != '#')
            aBuffer.push_back('#');
        aBuffer.append(aHexColor);
        aBuffer.push_back('>');
    }
    else
        colorOpened = false;

    if (aIsEditor)
        aBuffer.append(EditorPrefix);

    // The sender's colour is nested inside the message colour and closed right away, so the
    // message returns to the outer colour.
    if (aSender.IsGiven())
    {
        if (aIsVerbose)
            aBuffer.append(VerboseSenderColor);
        else
            aBuffer.append(important ? SenderColorImportant : SenderColor);
        aSender.AppendTo(aBuffer);
        aBuffer.append("</color> ► ");
    }

    aMessage.AppendTo(aBuffer);
    if (colorOpened)
        aBuffer.append("</color>");
    aBuffer.append(closer);
    // Stripping comes last so that it also removes tags inside the sender and message. An
    // important "Hi" from "Net" comes out as "★ Net ► Hi".
    if (stripHtmlTags)
        StripTags(aBuffer);
    return true;
}

void A::Write(int aImportance, bool aIsEditor, LogKind aLogKind, const KorLogText& aSender,
              const KorLogText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
              const void* aContext)
{
    // The entry keeps its buffer until the engine log returns, so a listener that logs meanwhile
    // composes in the next one. The text is cleared afterwards and must not be referred to later.
    EntryBuffer entry;
    if (Compose(entry.Text(), aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor,
                aForce))
        Platform::EngineLog::Write(SeverityOf(aLogKind), entry.Text(), aContext);
}

void A::Log(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
            std::string_view aHexColor)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

// Differs from Log only in the force flag, which gets it past the stricter verbosity levels but
// not past enabled being false.
void A::LogForce(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                 std::string_view aHexColor)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

// Dropped at every named verbosity level except Verbose.
void A::Verbose(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, true, {}, false, aContext);
}

void A::Warning(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext)
{
    Write(-1, false, LogKind::Warning, aSender, aMessage, false, {}, false, aContext);
}

void A::Error(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext)
{
    Write(-1, false, LogKind::Error, aSender, aMessage, false, {}, false, aContext);
}

// Acts when aCondition is true and returns at once when it is false. The verbosity levels have no
// say here: enabled controls the whole call and writeAssertions only the log entry.
void A::Assert(bool aCondition, const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
               bool aBreak)
{
    if (!aCondition || !enabled)
        return;
    if (writeAssertions)
    {
        EntryBuffer entry;
        std::string& buffer = entry.Text();
        if (aSender.IsGiven())
        {
            buffer.append("<b>");
            aSender.AppendTo(buffer);
            buffer.append("</b> ► ");
        }
        aMessage.AppendTo(buffer);
        if (stripHtmlTags)
            StripTags(buffer);
        Platform::EngineLog::Write(Platform::LogSeverity::Error, buffer, aContext);
    }
    // The break does not depend on writeAssertions. It comes after the entry has been written and
    // its buffer released, so the message is already in the log when the delegate runs.
    if (aBreak && debugBreakDelegate)
        debugBreakDelegate();
}

void A::Important::Log(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                       std::string_view aHexColor)
{
    Write(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void A::Important::LogForce(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                            std::string_view aHexColor)
{
    Write(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

// Importance 0 gives the larger text, where Important::Log uses 1.
void A::Important::High(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                        std::string_view aHexColor)
{
    Write(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void A::Important::HighForce(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                             std::string_view aHexColor)
{
    Write(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

// The editor flag makes editorVerbosity the deciding level instead of verbosity, and puts the
// editor prefix before the sender.
void A::Editor::Log(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                    std::string_view aHexColor)
{
    Write(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void A::Editor::LogForce(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                         std::string_view aHexColor)
{
    Write(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

void A::Editor::Verbose(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                        std::string_view aHexColor)
{
    Write(-1, true, LogKind::Normal, aSender, aMessage, true, aHexColor, false, aContext);
}

void A::Editor::Warning(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext)
{
    Write(-1, true, LogKind::Warning, aSender, aMessage, false, {}, false, aContext);
}

void A::Editor::Error(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext)
{
    Write(-1, true, LogKind::Error, aSender, aMessage, false, {}, false, aContext);
}

// Replaces {0}, {1} and so on with the arguments. Anything that is not a valid index, such as
// "{}", "{x}" or an index past the last argument, stays in the text as written. Inserted arguments
// are not scanned again, so braces inside them are kept.
std::string A::FormatList(std::string_view aPattern, std::initializer_list<KorLogText> aArgs)
{
    std::string text;
    text.reserve(aPattern.size());
    std::size_t i = 0;
    while (i < aPattern.size())
    {
        const char c = aPattern[i];
        // Doubled braces must be handled before indexes: with the argument x, "{{0}} {0}" becomes
        // "{0} x".
        if ((c == '{' || c == '}') && i + 1 < aPattern.size() && aPattern[i + 1] == c)
        {
            text.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{')
        {
            const std::size_t close = aPattern.find('}', i + 1);
            std::size_t index = 0;
            // At least one and at most nine characters may stand between the braces, so the index
            // cannot overflow.
            bool isIndex = close != std::string_view::npos && close > i + 1 && close - i - 1 <= 9;
            for (std::size_t d = i + 1; isIndex && d < close; ++d)
            {
                isIndex = aPattern[d] >= '0' && aPattern[d] <= '9';
                // Builds the number digit by digit, "12" giving 1 * 10 + 2. After a character that
                // is no digit the value is meaningless, but isIndex is then false and it goes
                // unused.
                index = index * 10 + static_cast<std::size_t>(aPattern[d] - '0');
            }
            if (isIndex && index < aArgs.size())
            {
                aArgs.begin()[index].AppendTo(text);
                i = close + 1;
                continue;
            }
        }
        text.push_back(c);
        ++i;
    }
    return text;
}
} // namespace Korvane
