/*
 * Checks random name drawing and the loader that feeds it. A NameGenerator picks entries from four
 * JSON lists, while NameGeneratorLoader reads the lists from a NameData asset and keeps one
 * generator for later calls, either light with names alone or full. Because that generator
 * outlives a test, the loader fixture resets it before and after each one, and most of its tests
 * place their own NameData at the path the loader reads.
 */
#include "game/ui/names/NameGenerator.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONObject.h"
#include "game/ui/names/NameData.h"
#include "game/ui/names/NameGeneratorLoader.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Verdalune;

namespace
{
// An empty vector gives a list without entries, which the tests keep apart from a null list.
NameGenerator::List ListOf(const std::vector<std::string>& aNames)
{
    auto list = std::make_shared<Korvane::KorJSONArray>();
    for (const std::string& name : aNames)
        list->Add(std::make_shared<Korvane::KorJSONData>(name));
    return list;
}

/// {"content": {"names": [...]}} in the binary form, as a text asset.
std::shared_ptr<Platform::TextAsset> Document(const std::vector<std::string>& aNames)
{
    auto content = std::make_shared<Korvane::KorJSONObject>();
    content->Add("names", ListOf(aNames));
    auto root = std::make_shared<Korvane::KorJSONObject>();
    root->Add("content", content);
    auto asset = std::make_shared<Platform::TextAsset>();
    asset->bytes = root->SaveToBytes();
    asset->name = "Test/names";
    return asset;
}

class NameGeneratorLoaderTest : public testing::Test
{
protected:
    void SetUp() override { NameGeneratorLoader::Reset(); }
    void TearDown() override
    {
        NameGeneratorLoader::Reset();
        Platform::Assets::Clear();
    }

    /// Puts a NameData made of the given lists where the loader looks for it.
    void UseLists(std::shared_ptr<Platform::TextAsset> aNames,
                  std::shared_ptr<Platform::TextAsset> aFirst = {})
    {
        // NameData holds raw pointers, so `keep` has to own the assets until the loader has read
        // them. A second call releases the previous pair.
        keep = {aNames, aFirst};
        auto data = std::make_shared<NameData>();
        data->names = aNames.get();
        data->firstNames = aFirst.get();
        Platform::Assets::Add(NameData::Path, data);
    }

    const ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    LogCapture warnings{LogCapture::Keep::Problems};
    std::vector<std::shared_ptr<Platform::TextAsset>> keep;
};
} // namespace

TEST(NameGeneratorTest, DrawsFromEachListAndGivesEmptyForAnEmptyOrMissingList)
{
    // The four lists are names, first names, middle names and places; one is empty and one null,
    // and both must give an empty string.
    const NameGenerator generator(ListOf({"Zuglax"}), ListOf({}), nullptr, ListOf({"Faspire", "Leilspire"}));
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(generator.GetName(), "Zuglax");
        EXPECT_EQ(generator.GetFirstName(), "");
        EXPECT_EQ(generator.GetMiddleName(), "");
        const std::string place = generator.GetPlace();
        EXPECT_TRUE(place == "Faspire" || place == "Leilspire") << place;
    }
}

TEST(NameGeneratorTest, EveryEntryOfAListCanComeUp)
{
    // With a fixed seed the result is the same on each run, and 200 draws from three entries leave
    // a chance far below one in a million of missing one. The exact comparison also rules out an
    // empty string from a bad index.
    Platform::Random::Seed(3);
    const NameGenerator generator(ListOf({"A", "B", "C"}), nullptr, nullptr, nullptr);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(generator.GetName());
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"})) << "both ends of the index range are reachable";
}

TEST_F(NameGeneratorLoaderTest, ShippedListsHoldInventedNamesForEveryList)
{
    const NameGenerator& full = NameGeneratorLoader::GetFull();
    EXPECT_GE(full.NameCount(), 100);
    EXPECT_FALSE(full.GetFirstName().empty());
    EXPECT_FALSE(full.GetMiddleName().empty());
    EXPECT_FALSE(full.GetPlace().empty());
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // capture.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(NameGeneratorLoaderTest, LiteReadsOnlyTheNamesAndFullReplacesIt)
{
    UseLists(Document({"Only"}), Document({"First"}));
    const NameGenerator& lite = NameGeneratorLoader::GetLite();
    EXPECT_EQ(lite.GetName(), "Only");
    EXPECT_EQ(lite.GetFirstName(), "") << "a light load skips the other lists";
    EXPECT_EQ(&NameGeneratorLoader::GetLite(), &lite) << "kept for the run";

    const NameGenerator& full = NameGeneratorLoader::GetFull();
    // `lite` is not read after GetFull, because the full generator takes the place of the light
    // one.
    EXPECT_EQ(full.GetFirstName(), "First");
    // Later loads, light or full, return the full one without reading again.
    Platform::Assets::Add(NameData::Path, std::make_shared<NameData>());
    EXPECT_EQ(&NameGeneratorLoader::GetLite(), &full);
    EXPECT_EQ(&NameGeneratorLoader::GetFull(), &full);
    EXPECT_EQ(NameGeneratorLoader::GetLite().GetFirstName(), "First");
}

TEST_F(NameGeneratorLoaderTest, UnreadableListsAreEmptyAndNamedInAWarning)
{
    auto garbage = std::make_shared<Platform::TextAsset>();
    garbage->bytes = {9, 1, 2};
    garbage->name = "Test/garbage";
    // This asset parses but has no `content` object, while `garbage` fails in the parser, so the
    // two take different paths to a warning.
    auto wrongShape = Document({});
    {
        auto root = std::make_shared<Korvane::KorJSONObject>();
        root->Add("other", ListOf({"x"}));
        wrongShape->bytes = root->SaveToBytes();
        wrongShape->name = "Test/shape";
    }
    UseLists(garbage, wrongShape);
    const NameGenerator& full = NameGeneratorLoader::GetFull();
    EXPECT_EQ(full.NameCount(), 0);
    EXPECT_EQ(full.GetName(), "");
    EXPECT_EQ(full.GetFirstName(), "");
    // Only two lists are given; the middle names and places are left unset and add no warning. A
    // mismatch stops the test here, as the entries are indexed below.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Test/garbage"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Unknown tag"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Test/shape"), std::string::npos) << warnings[1];
}
