/*
 * Checks where a remote config answer comes from, which may be the row's default, a debug key or
 * the server's document, and how answers are split, parsed and announced. A test creates the
 * table, sets debug keys or serves a JSON document, and then asks through static calls. The order
 * of the sources depends on the question: for GetConfig a ready server beats the debug key, while
 * for GetKeyFor and GetDecisionFor the debug key beats the server. Serve both delivers the
 * document and runs the SDK's update, so the listeners have been called when it returns.
 */
#include "ServicesFixture.h"
#include "game/services/ConfigId.h"
#include "game/services/Decision.h"

#include <array>

using Platform::LogSeverity;
using Verdalune::ConfigId;
using Verdalune::RemoteConfig;

namespace
{
class RemoteConfigTest : public ServicesFixture
{
protected:
    // The server's document arrives and is announced in the next frame.
    void Serve(const std::string& aDocument)
    {
        Platform::DesignEventsSdk::Instance().ReceiveRemoteConfigs(aDocument, "server");
        Platform::DesignEventsSdk::Instance().Update();
    }
};
} // namespace

TEST_F(RemoteConfigTest, DebugKeysAnswerUntilTheServerIsReadyThenTheServerWinsForValues)
{
    MakeRemoteConfig();
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after") << "the row's default";
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "before");
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "before");
    EXPECT_EQ(Logged(LogSeverity::Info, "Set debug key `before` for `InterDebrief` test."), 1);

    // InterDebrief is not in this document, yet its answer changes too: what counts is that the
    // server is ready, not which keys it sent.
    Serve(R"({"InterSetup":"0/30"})");
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after")
        << "with the server ready, a key it does not set gives the row's default, not the debug value";
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterSetup), "0/30");
}

TEST_F(RemoteConfigTest, KeysAndDecisionsTakeTheDebugSelectionOverTheServer)
{
    MakeRemoteConfig();
    Serve(R"({"Test":"B"})");
    EXPECT_EQ(RemoteConfig::GetKeyFor("Test"), "B");
    EXPECT_EQ(RemoteConfig::GetDecisionFor("Test"), decisionB);
    RemoteConfig::SetDebugKeyFor("Test", "A");
    EXPECT_EQ(RemoteConfig::GetKeyFor("Test"), "A");
    EXPECT_EQ(RemoteConfig::GetDecisionFor("Test"), decisionA);
    EXPECT_EQ(Logged(LogSeverity::Info, "Select decision `A` by debug key."), 1);
    // The list holds the keys on offer, whichever one is selected.
    EXPECT_EQ(RemoteConfig::GetKeysFor("Test"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RemoteConfigTest, AnUnknownDecisionFallsBackToTheDefaultOneOrToNone)
{
    RemoteConfig& config = MakeRemoteConfig();
    // No decision is called C, so the row's default key A is tried next.
    RemoteConfig::SetDebugKeyFor("Test", "C");
    EXPECT_EQ(RemoteConfig::GetDecisionFor("Test"), decisionA);
    EXPECT_EQ(Logged(LogSeverity::Warning, "Can't find `C` decision! Try to select default decision."), 1);
    EXPECT_EQ(Logged(LogSeverity::Info, "Selected default `A` decision."), 1);
    // Z names no decision either, so now both the debug key and the fallback fail and the answer
    // is null.
    config.configs.back().defaultValue = "Z";
    EXPECT_EQ(RemoteConfig::GetDecisionFor("Test"), nullptr);
    // Asking a row the wrong kind of question gives a warning both ways, but the answers differ: a
    // plain value has no decision and gives null, while an A/B row still returns its key as text.
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterSetup), nullptr);
    EXPECT_EQ(
        Logged(LogSeverity::Warning, "Requesting `InterSetup` as ABTest value but it's a `Config` value."),
        1);
    EXPECT_EQ(RemoteConfig::GetConfigFor("Test"), "C") << "the debug value, as the server is not ready";
    EXPECT_EQ(Logged(LogSeverity::Warning, "Requesting `Test` as config value but it's a `ABTest` value."),
              1);
}

TEST_F(RemoteConfigTest, SplitValuesReplaceOnlyThePiecesThatParse)
{
    MakeRemoteConfig();
    // A piece replaces its slot only if it parses, so x/30 turns {1, 20} into {1, 30}. A wrong
    // number of pieces, as in 5 or 1/2/3, changes nothing, and a lone slash gives two empty pieces
    // that do not parse. Spaces around a number and a sign are accepted.
    const std::pair<const char*, std::array<int, 2>> cases[] = {{"0/30", {0, 30}},    {"x/30", {1, 30}},
                                                                {" -2 /+7", {-2, 7}}, {"5", {1, 20}},
                                                                {"1/2/3", {1, 20}},   {"/", {1, 20}}};
    for (const auto& [value, expected] : cases)
    {
        RemoteConfig::SetDebugKey(ConfigId::InterSetup, value);
        // Filled anew for each case, because the call writes into the array and whatever it leaves
        // alone serves as the default.
        std::array<int, 2> setup{1, 20};
        RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
        EXPECT_EQ(setup, expected) << value;
    }
    EXPECT_EQ(
        Logged(LogSeverity::Warning, "Length of config values is not equals to server version! (value=5)"),
        1);
    // Text needs no parsing, so here an empty piece does overwrite the old value, unlike in the
    // integer form above.
    std::array<std::string, 3> words{"a", "b", "c"};
    RemoteConfig::SetDebugKey(ConfigId::InterSetup, "x//z");
    RemoteConfig::GetConfig(ConfigId::InterSetup, '/', words);
    EXPECT_EQ(words, (std::array<std::string, 3>{"x", "", "z"})) << "empty pieces are kept";
}

TEST_F(RemoteConfigTest, IntegersParseStrictlyAndAMissingKeyIsReported)
{
    MakeRemoteConfig();
    // The whole text must be a number apart from surrounding spaces: 4x gives -1, not 4.
    const std::pair<const char*, int> cases[] = {{"", -1},   {"abc", -1}, {"4x", -1},
                                                 {" 7 ", 7}, {"+3", 3},   {"-5", -5}};
    for (const auto& [value, expected] : cases)
    {
        RemoteConfig::SetDebugKey(ConfigId::InterFromLvl, value);
        EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), expected) << '"' << value << '"';
    }
    EXPECT_EQ(RemoteConfig::GetConfigAsIntFor("Nope"), -1);
    EXPECT_EQ(Logged(LogSeverity::Error, "Can't find `Nope` test! (-1)"), 1);
    // An unknown name gives an item with an empty name, which is how a caller can recognise it.
    EXPECT_TRUE(RemoteConfig::GetConfigItemFor("Nope").name.empty());
}

TEST_F(RemoteConfigTest, AnUpdateCallsTheSubscribersThenTheOneShotCallbackOnce)
{
    RemoteConfig& config = MakeRemoteConfig();
    std::vector<std::string> calls;
    config.EventConfigUpdate.Add([&] { calls.push_back("event"); });
    RemoteConfig::OnConfigUpdate([&] { calls.push_back("once"); });
    Serve(R"({"InterDebrief":"before"})");
    Serve(R"({"InterDebrief":"after"})");
    // The first document calls the subscriber and then the one-shot callback; the second calls
    // only the subscriber, as the other was dropped after its run.
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "once", "event"}));
    EXPECT_EQ(Logged(LogSeverity::Info, "JSON: {\"InterDebrief\":\"after\"}"), 1);
}

// A document with faulty keys keeps the defaults of those keys and names each one.
TEST_F(RemoteConfigTest, AMalformedDocumentKeepsTheDefaultsOfItsBadKeys)
{
    MakeRemoteConfig();
    // InterSetup is an array instead of a string and InterDebrief is a thousand characters long;
    // both are refused, as is Coins. InterFromLvl stands among them as a proper string and must
    // still read as 1.
    Serve(R"({"InterSetup":[0,30],"InterFromLvl":"1","Coins":"99999","InterDebrief":")" +
          std::string(1000, 'b') + R"("})");
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterSetup), "1/20");
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after");
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 1);
    for (const char* key : {"\"InterSetup\"", "\"Coins\"", "\"InterDebrief\""})
        EXPECT_EQ(Logged(LogSeverity::Warning, std::string("has the key ") + key + " refused"), 1) << key;

    Serve("{not json");
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 1)
        << "a refused document changes nothing";
}

TEST_F(RemoteConfigTest, BeforeAnyInstanceEveryQuestionAssertsAndAnswersEmpty)
{
    // Assertions are switched on so that their error lines are written and can be counted below.
    const bool written = Korvane::A::writeAssertions;
    Korvane::A::writeAssertions = true;
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_EQ(RemoteConfig::GetDecisionFor("Test"), nullptr);
    EXPECT_TRUE(RemoteConfig::GetKeysFor("Test").empty());
    EXPECT_EQ(RemoteConfig::GetConfigAsIntFor("InterFromLvl"), -1);
    // A lower bound with one line for each of the three questions, so a question that asserts more
    // than once inside does not fail the test.
    EXPECT_GE(Logged(LogSeverity::Error, "Not initialized yet!"), 3);
    Korvane::A::writeAssertions = written;
}

TEST_F(RemoteConfigTest, ADestroyedTableNoLongerAnswers)
{
    RemoteConfig& config = MakeRemoteConfig();
    EXPECT_EQ(RemoteConfig::Current(), &config);
    world.Destroy(config.Object());
    // Completes the destruction now, so the table is gone before the next document arrives.
    world.FlushDestroyed();
    EXPECT_EQ(RemoteConfig::CurrentOrNull(), nullptr);
    // The SDK still announces this document, so a table that had stayed subscribed would be called
    // after its destruction.
    Serve(R"({"InterDebrief":"before"})"); // nothing listens any more
}
