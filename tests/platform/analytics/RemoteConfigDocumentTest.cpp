/*
 * Checks how RemoteConfigDocument::Parse splits a JSON text into accepted values and refused keys,
 * and when it rejects the text as a whole. The table test feeds objects whose keys are partly or
 * wholly bad; the plain test feeds text that can't be used at all. Both capture the log, because a
 * refused key must leave a warning and a rejected document one error that names its source.
 */
#include "platform/analytics/RemoteConfigDocument.h"
#include "AnalyticsTestSupport.h"

#include <gtest/gtest.h>

using Platform::LogSeverity;
using Platform::RemoteConfigDocument;

namespace
{
const std::vector<std::string> kKeys{"InterDebrief", "InterSetup", "InterFromLvl"};
}

struct DocumentCase
{
    const char* name;
    std::string text;
    // Values come out as text whatever their JSON type: the number 4 is expected as "4" and the
    // string "3" as "3".
    std::map<std::string, std::string> accepted;
    // Compared as a vector, so order counts: in these cases it is the order of the keys in the
    // text.
    std::vector<std::string> refused;
};

class RemoteConfigDocumentTest : public ::testing::TestWithParam<DocumentCase>
{
};

// One bad key costs only itself; each refusal names its key in a warning.
TEST_P(RemoteConfigDocumentTest, AcceptsTheGoodKeysAndNamesEachRefusedOne)
{
    const DocumentCase& c = GetParam();
    LogLines log;
    const RemoteConfigDocument document = RemoteConfigDocument::Parse(c.text, kKeys, "test.json");
    // valid speaks for the document, not its keys: WrongTypes loses all three keys and is still
    // valid.
    EXPECT_TRUE(document.valid);
    EXPECT_EQ(document.values, c.accepted);
    EXPECT_EQ(document.refused, c.refused);
    EXPECT_EQ(static_cast<std::size_t>(log.Count(LogSeverity::Warning, "refused")), c.refused.size());
    for (const std::string& key : c.refused)
        EXPECT_TRUE(log.AnyContains("\"" + key + "\" refused")) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigDocumentTest,
    ::testing::Values(
        DocumentCase{"AllGood",
                     R"({"InterDebrief":"before","InterSetup":"0/30","InterFromLvl":4})",
                     {{"InterDebrief", "before"}, {"InterSetup", "0/30"}, {"InterFromLvl", "4"}},
                     {}},
        DocumentCase{"WrongTypes",
                     R"({"InterDebrief":["before"],"InterSetup":{"a":1},"InterFromLvl":2.5})",
                     {},
                     {"InterDebrief", "InterSetup", "InterFromLvl"}},
        DocumentCase{"NullAndBool",
                     R"({"InterDebrief":null,"InterSetup":true,"InterFromLvl":"3"})",
                     {{"InterFromLvl", "3"}},
                     {"InterDebrief", "InterSetup"}},
        DocumentCase{"UnknownKeys",
                     R"({"Coins":"9999","interdebrief":"before","InterSetup":"1/5"})",
                     {{"InterSetup", "1/5"}},
                     {"Coins", "interdebrief"}},
        DocumentCase{"HugeValues",
                     R"({"InterDebrief":")" + std::string(5000, 'x') +
                         R"(","InterFromLvl":99999999999,"InterSetup":"1/20"})",
                     {{"InterSetup", "1/20"}},
                     {"InterDebrief", "InterFromLvl"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(RemoteConfigDocumentWholeTest, ADocumentThatIsNoObjectIsRefusedWhole)
{
    // Bad JSON breaks off after a good pair, so no partial result may survive. The too large text
    // is well-formed, but its wrapping puts it 17 bytes over the limit.
    const std::pair<const char*, std::string> cases[] = {
        {"bad JSON", R"({"InterDebrief":"before",)"},
        {"an array", R"(["InterDebrief","before"])"},
        {"a string", R"("before")"},
        {"empty", ""},
        {"too large",
         "{\"InterSetup\":\"" + std::string(RemoteConfigDocument::MaxDocumentBytes, '1') + "\"}"}};
    for (const auto& [what, text] : cases)
    {
        // A fresh capture per case, so the count of one error below belongs to this text alone.
        LogLines log;
        const RemoteConfigDocument document = RemoteConfigDocument::Parse(text, kKeys, "remote.json");
        EXPECT_FALSE(document.valid) << what;
        EXPECT_TRUE(document.values.empty()) << what;
        EXPECT_EQ(log.Count(LogSeverity::Error, "`remote.json`"), 1) << what;
    }
}
