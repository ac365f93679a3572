/*
 * Calls the static log facade and reads back what reached the engine log: which entries pass the
 * filter, with what severity, context and decoration, and when assertions act. The settings are
 * shared by the whole program, so a test sets the ones it needs and the fixture puts the defaults
 * back. Table-driven tests clear the capture before each call, so the one entry found belongs to
 * the case at hand. The last test covers the placeholder formatter, which needs neither settings
 * nor capture.
 */
#include "framework/log/A.h"
#include "common/LogCapture.h"

#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::A;
using Korvane::Verbosity;
using Platform::LogSeverity;

namespace
{
// Captures what reaches the engine log and restores the facade's settings afterwards.
class LogFacade : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has ended the test early, so a changed level can't leak into the
    // next one.
    void TearDown() override
    {
        A::verbosity = Verbosity::Normal;
        A::editorVerbosity = Verbosity::Normal;
        A::enabled = true;
        A::stripHtmlTags = false;
        A::writeAssertions = true;
        // A test may bind this to its own local variable, which no longer exists once the test
        // body has returned.
        A::debugBreakDelegate = nullptr;
    }

    LogCapture log;
};

// Gives each facade call a value, so that a table can pair it with a level or severity and Call
// can make it.
enum class Op
{
    Log,
    LogForce,
    Verbose,
    Warning,
    Error,
    ImportantLog,
    ImportantLogForce,
    ImportantHigh,
    ImportantHighForce,
    EditorLog,
    EditorLogForce,
    EditorVerbose,
    EditorWarning,
    EditorError
};

// Counts how often it is turned into text.
struct CountedText
{
    int* count;
};
std::ostream& operator<<(std::ostream& aStream, const CountedText& aValue)
{
    ++*aValue.count;
    return aStream << "counted";
}

// Sends the plain message "m" without a sender, which keeps the expected text down to what the
// call itself adds.
void Call(Op aOp)
{
    switch (aOp)
    {
    case Op::Log:
        return A::Log("m");
    case Op::LogForce:
        return A::LogForce("m");
    case Op::Verbose:
        return A::Verbose("m");
    case Op::Warning:
        return A::Warning("m");
    case Op::Error:
        return A::Error("m");
    case Op::ImportantLog:
        return A::Important::Log("m");
    case Op::ImportantLogForce:
        return A::Important::LogForce("m");
    case Op::ImportantHigh:
        return A::Important::High("m");
    case Op::ImportantHighForce:
        return A::Important::HighForce("m");
    case Op::EditorLog:
        return A::Editor::Log("m");
    case Op::EditorLogForce:
        return A::Editor::LogForce("m");
    case Op::EditorVerbose:
        return A::Editor::Verbose("m");
    case Op::EditorWarning:
        return A::Editor::Warning("m");
    case Op::EditorError:
        return A::Editor::Error("m");
    }
}
} // namespace

TEST_F(LogFacade, FilterByVerbosity)
{
    struct Case
    {
        Verbosity level;
        Op op;
        bool written;
    };
    // A level drops the kinds that rank below it, while the Force calls get through even at None.
    // ErrorsAndWarnings, for one, refuses both Log and ImportantLog but writes Warning, so
    // Important changes the look of an entry, not its rank.
    const Case cases[] = {
        {Verbosity::Verbose, Op::Verbose, true},
        {Verbosity::Verbose, Op::Log, true},
        {Verbosity::Normal, Op::Verbose, false},
        {Verbosity::Normal, Op::Log, true},
        {Verbosity::Normal, Op::Warning, true},
        {Verbosity::Normal, Op::ImportantHigh, true},
        {Verbosity::ErrorsAndWarnings, Op::Log, false},
        {Verbosity::ErrorsAndWarnings, Op::LogForce, true},
        {Verbosity::ErrorsAndWarnings, Op::ImportantLog, false},
        {Verbosity::ErrorsAndWarnings, Op::ImportantHighForce, true},
        {Verbosity::ErrorsAndWarnings, Op::Warning, true},
        {Verbosity::ErrorsAndWarnings, Op::Error, true},
        {Verbosity::Errors, Op::Warning, false},
        {Verbosity::Errors, Op::Error, true},
        {Verbosity::Errors, Op::LogForce, true},
        {Verbosity::Errors, Op::ImportantLogForce, true},
        {Verbosity::None, Op::Log, false},
        {Verbosity::None, Op::Error, false},
        {Verbosity::None, Op::Verbose, false},
        {Verbosity::None, Op::LogForce, true},
        {Verbosity::None, Op::ImportantHighForce, true},
    };
    for (const Case& c : cases)
    {
        log.clear();
        A::verbosity = c.level;
        Call(c.op);
        EXPECT_EQ(log.size(), c.written ? 1u : 0u)
            << "level " << static_cast<int>(c.level) << ", op " << static_cast<int>(c.op);
    }
}

TEST_F(LogFacade, EditorChannelHasItsOwnLevel)
{
    // The two levels are set far apart, first one way round and then the other, so using the wrong
    // one would write or drop the wrong entries.
    A::verbosity = Verbosity::Verbose;
    A::editorVerbosity = Verbosity::Errors;
    for (Op op : {Op::EditorLog, Op::EditorVerbose, Op::EditorWarning})
        Call(op);
    EXPECT_TRUE(log.empty());
    Call(Op::EditorError);
    Call(Op::EditorLogForce);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "[Editor] m");
    EXPECT_EQ(log.Entries()[0].severity, LogSeverity::Error);

    log.clear();
    A::verbosity = Verbosity::None;
    A::editorVerbosity = Verbosity::Verbose;
    Call(Op::EditorVerbose);
    Call(Op::Log);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "<color=#666666>[Editor] m</color>");
}

TEST_F(LogFacade, DisabledWritesNothingEvenForced)
{
    // This switch outranks Force, which a level of None does not.
    A::enabled = false;
    for (Op op : {Op::LogForce, Op::Error, Op::EditorLogForce, Op::ImportantHighForce})
        Call(op);
    // The condition is true, which is the case that normally writes, so the silence comes from the
    // switch.
    A::Assert(true, "failed");
    EXPECT_TRUE(log.empty());
}

TEST_F(LogFacade, SeverityFollowsKind)
{
    A::verbosity = Verbosity::Verbose;
    const std::pair<Op, LogSeverity> cases[] = {
        {Op::Log, LogSeverity::Info},           {Op::Verbose, LogSeverity::Info},
        {Op::Warning, LogSeverity::Warning},    {Op::Error, LogSeverity::Error},
        {Op::ImportantHigh, LogSeverity::Info}, {Op::EditorWarning, LogSeverity::Warning},
    };
    for (const auto& [op, severity] : cases)
    {
        log.clear();
        Call(op);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.Entries()[0].severity, severity) << static_cast<int>(op);
    }
}

TEST_F(LogFacade, Decoration)
{
    A::verbosity = Verbosity::Verbose;
    A::editorVerbosity = Verbosity::Verbose;
    const std::string star = "<b><color=#f4c560><size=14>★ </size></color></b>";
    struct Case
    {
        std::string expected;
        void (*call)();
    };
    // Decoration nests from the sender outwards: sender colour, separator and message, then the
    // entry's colour, bold and size, with the star in front. The '#' of a colour is optional, and
    // verbose grey replaces a colour that was passed in, as the ff0000 row for the editor shows.
    const Case cases[] = {
        {"<color=#6b854a>[LevelManager]</color> ► M", [] { A::Log("M", "[LevelManager]"); }},
        {"<color=#666666><color=#6b854a>[LevelManager]</color> ► M</color>",
         [] { A::Verbose("M", "[LevelManager]"); }},
        {"M", [] { A::Log("M"); }},
        {"<color=#ff0000>M</color>", [] { A::Log("M", {}, nullptr, "ff0000"); }},
        {"<color=#ff0000>M</color>", [] { A::Log("M", {}, nullptr, "#ff0000"); }},
        {"<color=#666666>[Editor] M</color>", [] { A::Editor::Verbose("M", {}, nullptr, "ff0000"); }},
        {"<color=#6b854a>[W]</color> ► M", [] { A::Warning("M", "[W]"); }},
        {star + "<b><color=#785814>[S]</color> ► M</b>", [] { A::Important::Log("M", "[S]"); }},
        {star + "<size=14><b><color=#12ab34><color=#785814>[S]</color> ► M</color></b></size>",
         [] { A::Important::High("M", "[S]", nullptr, "12ab34"); }},
        {"[Editor] <color=#6b854a>[S]</color> ► M", [] { A::Editor::Log("M", "[S]"); }},
        // A sender that is given but empty still gets its separator.
        {"<color=#6b854a></color> ► M", [] { A::Log("M", ""); }},
    };
    for (const Case& c : cases)
    {
        log.clear();
        c.call();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.expected);
    }
}

TEST_F(LogFacade, StripHtmlTagsRemovesTagsOfTheMessageToo)
{
    A::stripHtmlTags = true;
    A::Log("M", "[LevelManager]");
    A::Log("a <b>bold</b> and <unclosed", "[X]", nullptr, "ff0000");
    // The tag is split by a line end, so the pattern has to match across lines.
    A::Important::High("line<br\n/>two");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, "[LevelManager] ► M");
    // The pattern spans up to the next '>', so an unclosed '<' swallows the colour closer too.
    EXPECT_EQ(log.Entries()[1].text, "[X] ► a bold and ");
    EXPECT_EQ(log.Entries()[2].text, "★ linetwo");
}

TEST_F(LogFacade, ContextAndValuesReachTheLog)
{
    const int target = 0;
    // Message and sender needn't be text; here the float 1.5 is the sender.
    A::Log(42, 1.5f, &target);
    A::Log(true);
    A::Warning(std::string("text"), std::string_view("[V]"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, "<color=#6b854a>1.5</color> ► 42");
    EXPECT_EQ(log.Entries()[0].context, &target);
    EXPECT_EQ(log.Entries()[1].text, "true");
    EXPECT_EQ(log.Entries()[1].context, nullptr);
    EXPECT_EQ(log.Entries()[2].text, "<color=#6b854a>[V]</color> ► text");
}

TEST_F(LogFacade, CompileMessageOfFilteredEntryFailsWithoutText)
{
    const A::LogResult result = A::CompileMessage(-1, false, A::LogKind::Normal, "[S]", "m", true, {}, false);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.message.empty());

    // The shared buffer is emptied after each message: nothing leaks into the next one.
    A::Log("first", "[S]");
    // No sender is given, so a leftover "[S]" or "first" would show in the text.
    A::Log("second");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.Entries()[1].text, "second");
}

TEST_F(LogFacade, FilteredEntryNeverFormatsItsArguments)
{
    int formatted = 0;
    const CountedText value{&formatted};
    A::verbosity = Verbosity::Errors;
    // The value is both message and sender, so either being formatted too early would be counted.
    A::Log(value, value);
    A::Warning(value);
    EXPECT_EQ(formatted, 0);
    EXPECT_TRUE(log.empty());

    A::Error(value, value);
    // One for the message and one for the sender: neither is formatted twice.
    EXPECT_EQ(formatted, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "<color=#6b854a>counted</color> ► counted");
}

TEST_F(LogFacade, AssertActsOnlyWhenTheConditionHolds)
{
    int breaks = 0;
    A::debugBreakDelegate = [&breaks] { ++breaks; };

    // The condition states the failure, the reverse of the standard assert: false does nothing,
    // even with the break argument set.
    A::Assert(false, "LevelsPreset is not setted!", "[LevelManager]", nullptr, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(breaks, 0);

    A::writeAssertions = false;
    A::Assert(true, "LevelsPreset is not setted!", "[LevelManager]", nullptr, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(breaks, 0);

    // Muting the text leaves the break alone: it still fires when asked for, while the call above,
    // which passes false, doesn't trigger it.
    A::Assert(true, "LevelsPreset is not setted!", "[LevelManager]", nullptr, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(breaks, 1);

    A::writeAssertions = true;
    A::stripHtmlTags = true;
    const int context = 0;
    A::Assert(true, "LevelsPreset is not setted!", "[LevelManager]", &context);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Entries()[0].severity, LogSeverity::Error);
    EXPECT_EQ(log.Entries()[0].text, "[LevelManager] ► LevelsPreset is not setted!");
    EXPECT_EQ(log.Entries()[0].context, &context);

    A::stripHtmlTags = false;
    A::Assert(true, "m");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.Entries()[1].text, "m");
    A::Assert(true, "m", "[S]");
    // Assertions set their sender in bold where other entries colour it.
    EXPECT_EQ(log.Entries()[2].text, "<b>[S]</b> ► m");
}

TEST(LogFormat, Placeholders)
{
    EXPECT_EQ(A::Format("Index of level out of bounds ({0}).", 5), "Index of level out of bounds (5).");
    EXPECT_EQ(A::Format("{1}-{0}-{1}", "a", 2.5), "2.5-a-2.5");
    // Doubled braces print one literal brace, so the first {0} isn't replaced.
    EXPECT_EQ(A::Format("{{0}} {0}", std::string("x")), "{0} x");
    // Nothing here names a given argument: 2 is out of range with one argument, and the rest
    // aren't numbers or aren't closed. All stay as written.
    EXPECT_EQ(A::Format("{2} {x} {} {0", 1), "{2} {x} {} {0");
    // An index with this many digits is left as text although its value is 1, while the short {01}
    // below is accepted as 1.
    EXPECT_EQ(A::Format("{00000000001}", 1, 2), "{00000000001}");
    EXPECT_EQ(A::Format("{01}", 1, 2), "2");
    EXPECT_EQ(A::Format("no args"), "no args");
    EXPECT_EQ(A::Format("{0}{1}", -3, 'c'), "-3c");
}
