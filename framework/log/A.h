#pragma once

#include "framework/log/KorLogText.h"
#include "framework/log/Verbosity.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Korvane
{
/// The game's one logging facade. Every entry is a message, an optional sender (usually a tag such
/// as "[LevelManager]"), an optional context object the console can point at and, for plain logs,
/// an optional colour of six hex digits with or without "#". Entries are filtered by verbosity,
/// decorated with rich-text tags for the console (optionally stripped again) and written to the
/// engine log. Main thread only: entries are composed in buffers kept between calls.
class A
{
public:
    enum class LogKind
    {
        Normal = 0,
        Warning = 1,
        Error = 2
    };

    struct LogResult
    {
        bool success = false;
        std::string message;
    };

    static inline Verbosity verbosity = Verbosity::Normal;
    /// Level of the editor channel (A::Editor).
    static inline Verbosity editorVerbosity = Verbosity::Normal;
    static inline bool enabled = true;
    static inline bool stripHtmlTags = false;
#ifdef NDEBUG
    static inline bool writeAssertions = false;
#else
    /// Debug builds write a failed assertion as an error entry; release builds stay silent.
    static inline bool writeAssertions = true;
#endif
    /// Called for an assertion that asks to break; null (the default) means there is no debugger
    /// to pause, so the request has no effect.
    static inline std::function<void()> debugBreakDelegate;

    static void Log(const KorLogText& aMessage, const KorLogText& aSender = {},
                    const void* aContext = nullptr, std::string_view aHexColor = {});
    /// As Log, but written at every verbosity level (even None).
    static void LogForce(const KorLogText& aMessage, const KorLogText& aSender = {},
                         const void* aContext = nullptr, std::string_view aHexColor = {});
    /// Only written at the Verbose level, in grey.
    static void Verbose(const KorLogText& aMessage, const KorLogText& aSender = {},
                        const void* aContext = nullptr);
    static void Warning(const KorLogText& aMessage, const KorLogText& aSender = {},
                        const void* aContext = nullptr);
    static void Error(const KorLogText& aMessage, const KorLogText& aSender = {},
                      const void* aContext = nullptr);

    /// Acts when aCondition is true: the condition states the failure. Execution always goes on.
    static void Assert(bool aCondition, const KorLogText& aMessage, const KorLogText& aSender = {},
                       const void* aContext = nullptr, bool aBreak = false);

    /// Messages marked with a star; Log is bold, High is bold and large.
    struct Important
    {
        static void Log(const KorLogText& aMessage, const KorLogText& aSender = {},
                        const void* aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const KorLogText& aMessage, const KorLogText& aSender = {},
                             const void* aContext = nullptr, std::string_view aHexColor = {});
        static void High(const KorLogText& aMessage, const KorLogText& aSender = {},
                         const void* aContext = nullptr, std::string_view aHexColor = {});
        static void HighForce(const KorLogText& aMessage, const KorLogText& aSender = {},
                              const void* aContext = nullptr, std::string_view aHexColor = {});
    };

    /// The editor channel: prefixed "[Editor] " and filtered by editorVerbosity.
    struct Editor
    {
        static void Log(const KorLogText& aMessage, const KorLogText& aSender = {},
                        const void* aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const KorLogText& aMessage, const KorLogText& aSender = {},
                             const void* aContext = nullptr, std::string_view aHexColor = {});
        static void Verbose(const KorLogText& aMessage, const KorLogText& aSender = {},
                            const void* aContext = nullptr, std::string_view aHexColor = {});
        static void Warning(const KorLogText& aMessage, const KorLogText& aSender = {},
                            const void* aContext = nullptr);
        static void Error(const KorLogText& aMessage, const KorLogText& aSender = {},
                          const void* aContext = nullptr);
    };

    /// Filters and decorates one entry. aImportance is -1 (plain), 1 (important) or 0 (high).
    /// A failed result has an empty message and costs no text building.
    static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind,
                                    const KorLogText& aSender, const KorLogText& aMessage, bool aIsVerbose,
                                    std::string_view aHexColor, bool aForce);

    /// Replaces "{0}", "{1}", ... in aPattern by the arguments' text; "{{" and "}}" give single
    /// braces. A placeholder without a matching argument is kept as it is.
    template <class... TArgs>
    static std::string Format(std::string_view aPattern, const TArgs&... aArgs)
    {
        return FormatList(aPattern, {KorLogText(aArgs)...});
    }
    static std::string FormatList(std::string_view aPattern, std::initializer_list<KorLogText> aArgs);

private:
    static bool Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce);
    static void Write(int aImportance, bool aIsEditor, LogKind aLogKind, const KorLogText& aSender,
                      const KorLogText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
                      const void* aContext);
    /// Appends the decorated entry to aBuffer; false (nothing appended) when it is filtered out.
    static bool Compose(std::string& aBuffer, int aImportance, bool aIsEditor, LogKind aLogKind,
                        const KorLogText& aSender, const KorLogText& aMessage, bool aIsVerbose,
                        std::string_view aHexColor, bool aForce);
};
} // namespace Korvane
