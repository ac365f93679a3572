#include "framework/log/A.h"

#include "platform/log/EngineLog.h"

#include <regex>

namespace Korvane
{
namespace
{
constexpr std::string_view EditorPrefix = "[Editor] ";
constexpr std::string_view VerboseColor = "<color=#666666>";
constexpr std::string_view SenderColor = "<color=#6b854a>";
constexpr std::string_view SenderColorImportant = "<color=#785814>";
constexpr std::string_view VerboseSenderColor = "<color=#6b854a>";
constexpr std::string_view ImportantMark = "<b><color=#f4c560><size=14>★ </size></color></b>";

// Shared by every call on the main thread; keeps its capacity between messages.
std::string& Buffer()
{
    static std::string buffer;
    return buffer;
}

const std::regex& TagRegex()
{
    static const std::regex tag("<[^>]*>", std::regex::ECMAScript | std::regex::optimize);
    return tag;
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

std::string A::TakeBuffer()
{
    std::string& buffer = Buffer();
    std::string text = stripHtmlTags ? std::regex_replace(buffer, TagRegex(), "") : buffer;
    buffer.clear();
    return text;
}

A::LogResult A::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const KorLogText& aSender,
                               const KorLogText& aMessage, bool aIsVerbose, std::string_view aHexColor,
                               bool aForce)
{
    if (!Passes(aIsEditor, aLogKind, aIsVerbose, aForce))
        return {};

    std::string& buffer = Buffer();
    const bool important = aImportance == 0 || aImportance == 1;
    std::string_view closer;
    if (important)
    {
        buffer.append(ImportantMark);
        buffer.append(aImportance == 1 ? "<b>" : "<size=14><b>");
        closer = aImportance == 1 ? "</b>" : "</b></size>";
    }

    bool colorOpened = true;
    if (aIsVerbose)
        buffer.append(VerboseColor);
    else if (!aHexColor.empty())
    {
        buffer.append("<color=");
        if (aHexColor.front() != '#')
            buffer.push_back('#');
        buffer.append(aHexColor);
        buffer.push_back('>');
    }
    else
        colorOpened = false;

    if (aIsEditor)
        buffer.append(EditorPrefix);

    if (aSender.IsGiven())
    {
        if (aIsVerbose)
            buffer.append(VerboseSenderColor);
        else
            buffer.append(important ? SenderColorImportant : SenderColor);
        aSender.AppendTo(buffer);
        buffer.append("</color> ► ");
    }

    aMessage.AppendTo(buffer);
    if (colorOpened)
        buffer.append("</color>");
    buffer.append(closer);
    return {true, TakeBuffer()};
}

void A::Write(int aImportance, bool aIsEditor, LogKind aLogKind, const KorLogText& aSender,
              const KorLogText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
              const void* aContext)
{
    const LogResult result =
        CompileMessage(aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor, aForce);
    if (result.success)
        Platform::EngineLog::Write(SeverityOf(aLogKind), result.message, aContext);
}

void A::Log(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
            std::string_view aHexColor)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void A::LogForce(const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
                 std::string_view aHexColor)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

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

void A::Assert(bool aCondition, const KorLogText& aMessage, const KorLogText& aSender, const void* aContext,
               bool aBreak)
{
    if (!aCondition || !enabled)
        return;
    if (writeAssertions)
    {
        std::string& buffer = Buffer();
        if (aSender.IsGiven())
        {
            buffer.append("<b>");
            aSender.AppendTo(buffer);
            buffer.append("</b> ► ");
        }
        aMessage.AppendTo(buffer);
        Platform::EngineLog::Write(Platform::LogSeverity::Error, TakeBuffer(), aContext);
    }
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

std::string A::FormatList(std::string_view aPattern, std::initializer_list<KorLogText> aArgs)
{
    std::string text;
    text.reserve(aPattern.size());
    std::size_t i = 0;
    while (i < aPattern.size())
    {
        const char c = aPattern[i];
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
            bool isIndex = close != std::string_view::npos && close > i + 1 && close - i - 1 <= 9;
            for (std::size_t d = i + 1; isIndex && d < close; ++d)
            {
                isIndex = aPattern[d] >= '0' && aPattern[d] <= '9';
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
