/*
 * Checks how AssetReader enforces the bounds registered for the Ranged component. Most cases are
 * rows of a table: a row supplies the fields, which are wrapped in a minimal file and passed
 * through Build and then Resolve, and the outcome is compared with the expected problem. A refused
 * value ends up in Errors and fails the file, while a clamped one ends up in Warnings and leaves
 * it usable. The separate tests look at the clamped value itself, at values of the wrong kind, and
 * at the wording of the bounds.
 */
#include "AssetTestTypes.h"

#include "platform/assets/AssetReader.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace AssetTest;

namespace
{
struct RangeCase
{
    const char* name;
    const char* fields;  // the `Ranged` component's fields
    const char* field;   // the path the problem names, or null when the value is fine
    const char* message; // a part of the message
    bool warning;        // clamped with a warning instead of refused
};

class FieldRangeTable : public testing::TestWithParam<RangeCase>
{
};

// Wraps the fields in one object with one component, which is why the expected problem paths start
// with `objects[0].components[0].fields.`.
std::string RangedFile(const std::string& aFields)
{
    return R"({"objects": [{"name": "A", "components": [{"type": "Ranged", "fields": )" + aFields + "}]}]}";
}

TEST_P(FieldRangeTable, RefusesOrClampsWithTheFieldNamed)
{
    const RangeCase& input = GetParam();
    AssetReader reader("Test/Ranged", "ranged.json");
    // Resolve runs only when Build succeeded.
    const bool ok = reader.Build(RangedFile(input.fields)) && reader.Resolve();
    const auto& problems = input.warning ? reader.Warnings() : reader.Errors();
    if (input.field == nullptr)
    {
        EXPECT_TRUE(ok);
        // The streamed part is evaluated only if the check fails, and then the list is not empty,
        // so front() is valid there.
        EXPECT_TRUE(reader.Errors().empty()) << reader.Errors().front().ToString();
        EXPECT_TRUE(reader.Warnings().empty()) << reader.Warnings().front().ToString();
        return;
    }
    EXPECT_EQ(ok, input.warning) << "a clamped value leaves the file usable, a refused one does not";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, std::string("objects[0].components[0].fields.") + input.field);
    EXPECT_NE(problems[0].message.find(input.message), std::string::npos) << problems[0].ToString();
    EXPECT_GT(problems[0].line, 0);
}

// The first row sits exactly on the bounds, such as count 100 and levels 1 and 9, and must pass
// without a warning. Problem paths narrow down to the offending part, as in `scale[1]` for the
// second component of [1, -1, 1]. The names become test names, so they need to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldRangeTable,
    testing::Values(
        RangeCase{"BoundsAreInclusive",
                  R"({"count": 100, "volume": 0, "scale": [0.01, 5, 5], "levels": [1, 9]})", nullptr, nullptr,
                  false},
        RangeCase{"IntAboveMax", R"({"count": 2000000000})", "count",
                  "expected an integer from 0 to 100 for int field `count`, got the number 2000000000",
                  false},
        RangeCase{"IntBelowMin", R"({"count": -1})", "count", "from 0 to 100", false},
        RangeCase{"OpenMinimumItself", R"({"speed": 0})", "speed", "more than 0 for float field `speed`",
                  false},
        RangeCase{"OpenMinimumNegative", R"({"speed": -2.5})", "speed", "got the number -2.5", false},
        RangeCase{"VectorComponent", R"({"scale": [1, -1, 1]})", "scale[1]", "at least 0.01", false},
        RangeCase{"ArrayElement", R"({"levels": [1, 2, 10]})", "levels[2]", "from 1 to 9", false},
        RangeCase{"StructMember", R"({"cell": {"x": 2, "y": -4}})", "cell.y",
                  "from 1 to 3 for struct field `cell`", false},
        RangeCase{"ClampedAbove", R"({"volume": 1.5})", "volume", "; using 1", true},
        RangeCase{"ClampedBelow", R"({"volume": -3})", "volume", "; using 0", true}),
    [](const testing::TestParamInfo<RangeCase>& aInfo) { return std::string(aInfo.param.name); });

TEST(FieldRange, ClampedValueIsTheNearestBound)
{
    AssetReader reader("Test/Ranged", "ranged.json");
    ASSERT_TRUE(reader.Build(RangedFile(R"({"volume": 7})")) && reader.Resolve());
    const auto* ranged = reader.File()->objects[0]->GetComponent<Ranged>();
    ASSERT_NE(ranged, nullptr);
    EXPECT_FLOAT_EQ(ranged->volume, 1.0f);
}

// 2.5 is not an integer, so `count` gets the error about its type, which quotes the limits of int
// and not 0 to 100, and no range error on top. With 1e300, too large for a float, that makes two
// errors for two fields.
TEST(FieldRange, AValueOfTheWrongKindIsReportedOnce)
{
    AssetReader reader("Test/Ranged", "ranged.json");
    EXPECT_FALSE(reader.Build(RangedFile(R"({"count": 2.5, "speed": 1e300})")));
    ASSERT_EQ(reader.Errors().size(), 2u);
    EXPECT_NE(reader.Errors()[0].message.find("expected an integer from -2147483648"), std::string::npos);
}

// A default FieldRange supplies the open end: its `max` or `min` means no limit on that side. The
// third value, true, excludes the minimum itself, which changes "at least" to "more than".
TEST(FieldRange, DescribesEachKindOfBound)
{
    EXPECT_EQ((FieldRange{0, 100}.Describe()), "from 0 to 100");
    EXPECT_EQ((FieldRange{1.5}.Describe()), "at least 1.5");
    EXPECT_EQ((FieldRange{0, FieldRange{}.max, true}.Describe()), "more than 0");
    EXPECT_EQ((FieldRange{FieldRange{}.min, 8}.Describe()), "at most 8");
}
} // namespace
