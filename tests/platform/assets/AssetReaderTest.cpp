/*
 * Checks what AssetReader::Read makes of a JSON text: a file of scene objects or a data asset when
 * all is well, and otherwise null with a list of errors that carry file, line, column and field.
 * The good inputs go through ReadOk, which turns each reported error into a test failure. The bad
 * ones form a table in which a marker inside the text shows where the error must point. Assets
 * that a text refers to are registered with Assets::Add before it is read.
 */
#include "AssetTestTypes.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"

#include "platform/assets/AssetReader.h"
#include "platform/assets/Assets.h"
#include "platform/math/Math.h"

#include "tests/common/RefTargets.h"
#include "tests/common/VectorAssertions.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace AssetTest;

namespace
{
// Lists every error as a failure but still returns the result, which may be null. ADD_FAILURE does
// not end the test, so callers assert on the pointer before they use it.
std::shared_ptr<AssetFile> ReadOk(std::string_view aText)
{
    std::vector<AssetError> errors;
    auto file = AssetReader::Read(aText, "Test/File", "file.json", errors);
    for (const AssetError& error : errors)
        ADD_FAILURE() << error.ToString();
    return file;
}
} // namespace

TEST(AssetReader, ReadsEveryFieldKindAndObjectProperty)
{
    ScopedAssetRoot root;
    auto palette = std::make_shared<Palette>();
    // Taken before the move, which leaves the shared pointer empty. It is compared with the loaded
    // field further down.
    const Palette* warm = palette.get();
    // Must come before the read: the text names "Palettes/Warm", and the reader looks the path up
    // while it fills the field.
    Assets::Add("Palettes/Warm", std::move(palette));

    auto file = ReadOk(R"({
      "objects": [{
        "name": "Root", "active": false, "layer": 3, "tag": "Player",
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
        "components": [{
          "type": "Everything", "enabled": false,
          "fields": {
            "flag": true, "count": -42, "speed": 0.25, "text": "héllo",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
            "rotation": [0, 90, 0],
            "tint": "#FF800040",
            "curve": [[1, 10], [0, 0, 1, 2], { "time": 2, "value": 5 }],
            "size": "Large",
            "object": "#Root/Child",
            "marker": "#Root/Child",
            "palette": "Palettes/Warm",
            "slot": { "label": "a", "target": "#Root", "counts": [1, 2] },
            "slots": [{ "label": "x" }, { "label": "y", "target": "#Root/Child" }],
            "objects": ["#Root", null, "#Root/Child"]
          }
        }],
        "children": [{ "name": "Child", "components": [{ "type": "SpecialMarker", "fields": { "id": 9 } }] }]
      }]
    })");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->objects.size(), 1u);
    SceneObject& rootObject = *file->objects[0];
    SceneObject* child = rootObject.FindChild("Child");
    ASSERT_NE(child, nullptr);

    EXPECT_FALSE(rootObject.ActiveSelf());
    EXPECT_EQ(rootObject.Layer(), 3);
    EXPECT_EQ(rootObject.Tag(), "Player");
    ExpectNear(rootObject.GetTransform().LocalPosition(), {1, 2, 3});
    // The three numbers are angles in degrees. A quarter turn about y carries the z axis onto the
    // x axis, so (0, 0, 1) becomes (1, 0, 0).
    ExpectNear(rootObject.GetTransform().LocalRotation() * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(rootObject.GetTransform().LocalScale(), {2, 2, 2});

    auto* all = rootObject.GetComponent<Everything>();
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->IsEnabled());
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -42);
    EXPECT_FLOAT_EQ(all->speed, 0.25f);
    EXPECT_EQ(all->text, "héllo");
    EXPECT_EQ(all->v2, Vector2(1, 2));
    EXPECT_EQ(all->v3, Vector3(1, 2, 3));
    EXPECT_EQ(all->v4, Vector4(1, 2, 3, 4));
    ExpectNear(all->rotation * Vector3(0, 0, 1), {1, 0, 0});
    // The digits are red, green, blue, alpha: FF is 255 and gives 1, 80 is 128, 00 is 0, and 40 is
    // 64, each divided by 255.
    EXPECT_EQ(all->tint, Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    // The text uses three spellings of a key: [time, value], [time, value, in tangent, out
    // tangent], and an object with named parts.
    ASSERT_EQ(all->curve.keys.size(), 3u);
    // The file gives the times as 1, 0, 2. After sorting, the key [0, 0, 1, 2] comes first, hence
    // the tangents 1 and 2 below.
    EXPECT_EQ(all->curve.keys[0].time, 0) << "keys are sorted by time";
    EXPECT_EQ(all->curve.keys[0].inTangent, 1);
    EXPECT_EQ(all->curve.keys[0].outTangent, 2);
    EXPECT_EQ(all->curve.keys[2].value, 5);
    EXPECT_EQ(all->size, Size::Large);
    // The text names Root/Child before the "children" list that defines it, so a reference may
    // point forward in the file.
    EXPECT_EQ(all->object, child);
    // The same path "#Root/Child" serves both fields. For an object field it means the object, for
    // a component field the fitting component on it.
    EXPECT_EQ(all->marker, child->GetComponent<SpecialMarker>()) << "a derived component serves a base field";
    // The very instance registered above, not a copy of it.
    EXPECT_EQ(all->palette, warm);
    EXPECT_EQ(all->slot.label, "a");
    // A reference may also lead back to the object that holds the component.
    EXPECT_EQ(all->slot.target, &rootObject);
    EXPECT_EQ(all->slot.counts, (std::vector<int>{1, 2}));
    ASSERT_EQ(all->slots.size(), 2u);
    EXPECT_EQ(all->slots[0].target, nullptr);
    EXPECT_EQ(all->slots[1].target, child);
    // A null in the list keeps its place as an empty entry, so the entries after it don't move up.
    EXPECT_EQ(Targets(all->objects), (std::vector<SceneObject*>{&rootObject, nullptr, child}));
    EXPECT_EQ(child->GetComponent<SpecialMarker>()->id, 9);
}

TEST(AssetReader, LeavesAbsentFieldsAtTheirDefaults)
{
    auto file = ReadOk(R"({"objects": [{"name": "A", "components": [{"type": "Everything"}]}]})");
    ASSERT_NE(file, nullptr);
    const auto* all = file->objects[0]->GetComponent<Everything>();
    // 7 and "default" appear nowhere in the text; they are the values a new Everything starts
    // with.
    EXPECT_EQ(all->count, 7);
    EXPECT_EQ(all->text, "default");
    EXPECT_TRUE(all->IsEnabled());
    EXPECT_TRUE(file->objects[0]->ActiveSelf());
    EXPECT_EQ(file->objects[0]->Tag(), "Untagged");
}

TEST(AssetReader, AcceptsEveryColourAndRotationSpelling)
{
    struct Case
    {
        const char* json;
        Color expected;
    };
    // Without a fourth number or a fourth pair of digits the alpha is 1. Hex digits may be in
    // either case.
    const Case colours[] = {
        {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}}, {"[0.5, 0.25, 1, 0.5]", {0.5f, 0.25f, 1, 0.5f}},
        {"\"#FFFFFF\"", {1, 1, 1, 1}},           {"\"#00000000\"", {0, 0, 0, 0}},
        {"\"#ff0000\"", {1, 0, 0, 1}},
    };
    for (const Case& c : colours)
    {
        auto file = ReadOk(
            std::string(
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"tint": )") +
            c.json + "}}]}]}");
        ASSERT_NE(file, nullptr) << c.json;
        EXPECT_EQ(file->objects[0]->GetComponent<Everything>()->tint, c.expected) << c.json;
    }

    // A quaternion as [x, y, z, w]: 90 degrees about y, not normalised in the file.
    auto file = ReadOk(R"({"objects": [{"name": "A", "components": [{"type": "Everything",
                          "fields": {"rotation": [0, 1.4142135, 0, 1.4142135]}}]}]})");
    ASSERT_NE(file, nullptr);
    // The quaternion has length 2, since 1.4142135 squared is about 2 and there are two such
    // parts. Brought to length 1 it is (0, 0.7071, 0, 0.7071), the same quarter turn as the angles
    // [0, 90, 0] above.
    ExpectNear(file->objects[0]->GetComponent<Everything>()->rotation * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(AssetReader, ReadsDataAssetsWithTheirResourcePath)
{
    auto file = ReadOk(R"({"asset": {"type": "Palette", "fields": {"main": "#336699"}}})");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->asset, nullptr);
    // The cast is not checked at run time; it relies on the text asking for a Palette.
    const auto& palette = static_cast<const Palette&>(*file->asset);
    EXPECT_EQ(palette.GetType().name, "Palette");
    // The name comes from the resource path given to Read, not from the file name "file.json".
    EXPECT_EQ(palette.name, "Test/File");
    EXPECT_EQ(palette.main, Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
}

TEST(AssetReader, DataAssetMayPointAtObjectsOfItsOwnFile)
{
    auto file = ReadOk(R"({
      "asset": {"type": "TemplateList", "fields": {"templates": ["#Coin", "#Spark/Core"]}},
      "objects": [{"name": "Coin"}, {"name": "Spark", "children": [{"name": "Core"}]}]
    })");
    ASSERT_NE(file, nullptr);
    const auto& list = static_cast<const TemplateList&>(*file->asset);
    // "#Coin" is a top-level object and "#Spark/Core" the first child of the second one. The file
    // owns these objects, so it has to outlive the comparison.
    EXPECT_EQ(Targets(list.templates),
              (std::vector<SceneObject*>{file->objects[0].get(), &file->objects[1]->Child(0)}));
}

// Bad inputs. '$' in the text marks where the error must point; it is removed before reading.
struct BadInput
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Must contain a marker, because TakeMarker counts up to it. Only the first '$' is taken out.
    const char* text;
    // Empty when the error belongs to the text as a whole, such as a syntax error or a duplicate
    // key.
    const char* field;   // expected AssetError::field
    const char* message; // a part of the expected message
};

// Runs its test once for each row of the table below.
class AssetReaderBadInput : public testing::TestWithParam<BadInput>
{
};

namespace
{
// Removes the '$' marker and returns its line and column (columns in characters).
std::string TakeMarker(std::string aText, int& aLine, int& aColumn)
{
    // Everything before the marker decides the position, and the marker itself is then cut out, so
    // the character after it moves to exactly that place. A marker at the very start gives 1:1.
    const std::size_t at = aText.find('$');
    aLine = 1;
    aColumn = 1;
    for (std::size_t i = 0; i < at; ++i)
    {
        if (aText[i] == '\n')
        {
            ++aLine;
            aColumn = 1;
        }
        else if ((static_cast<unsigned char>(aText[i]) & 0xC0) != 0x80)
            ++aColumn;
    }
    aText.erase(at, 1);
    return aText;
}

// Builds a text whose "slots" value opens aDepth lists inside each other. The depth must be at
// least 59, or the marker is never written.
std::string Nested(int aDepth)
{
    std::string text =
        R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"slots": )";
    // Six levels are open before the first bracket: the outer object, "objects", the object A,
    // "components", the component and "fields". The bracket with i = 0 is therefore level 7, and
    // the one with i = 58 is level 65, the first beyond the limit of 64.
    for (int i = 0; i < aDepth; ++i)
        text += i == 58 ? "$[" : "[";
    return text + "]}}]}]}";
}
} // namespace

TEST_P(AssetReaderBadInput, NamesFileLineColumnAndField)
{
    const BadInput& input = GetParam();
    ScopedAssetRoot root;
    // Gives the AssetOfWrongType row a path that does exist but holds another type than the field
    // wants. Palettes/None stays unregistered for the row about a missing file.
    Assets::Add("Palettes/Other", std::make_shared<OtherAsset>());

    int line = 0;
    int column = 0;
    const std::string text = TakeMarker(input.text, line, column);
    LogCapture log(LogCapture::Keep::Errors);
    std::vector<AssetError> errors;
    // The resource path matters here: the TemplateOfItself row names "Test/Bad" as its template,
    // which is the file being read.
    auto file = AssetReader::Read(text, "Test/Bad", "bad.json", errors);

    // One error is enough to lose the whole file; a half-read one is never handed out.
    EXPECT_EQ(file, nullptr);
    // front() on an empty list is undefined, so the test has to end here if nothing was reported.
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a row whose fault causes further errors still passes.
    const AssetError& error = errors.front();
    EXPECT_EQ(error.file, "bad.json");
    EXPECT_EQ(error.line, line) << error.ToString();
    EXPECT_EQ(error.column, column) << error.ToString();
    EXPECT_EQ(error.field, input.field) << error.ToString();
    EXPECT_NE(error.message.find(input.message), std::string::npos) << error.ToString();
}

// The table keeps bare character pointers, so the built text needs an owner that lives as long as
// the tests do.
const std::string kDeep = Nested(70);

// For a wrong value the marker stands before the value, for an unknown or repeated key before the
// key, and for a missing "name" before the object. A syntax error points at the last character of
// the unexpected token: in the Syntax row that is the closing quote of "active", at 3:25. The
// number rows go past what the type can hold: 3000000000 is above the int limit of 2147483647, and
// 1e300 is far above the largest float, about 3.4e38. The function at the end takes each test's
// name from its row.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetReaderBadInput,
    testing::Values(
        BadInput{"Empty", "$", "", "syntax error"},
        BadInput{"Syntax", "{\n  \"objects\": [\n    {\"name\": \"A\" \"active$\": true}\n  ]\n}", "",
                 "syntax error"},
        BadInput{"TrailingGarbage", "{\"objects\": []} $x", "", "syntax error"},
        BadInput{"DuplicateKey", "{\"objects\": [{\"name\": \"A\",\n  $\"name\": \"B\"}]}", "",
                 "duplicate key \"name\""},
        BadInput{"NotAnObject", "$[1, 2]", "", "expected an object"},
        BadInput{"NothingInside", "${}", "", "neither"},
        BadInput{"UnknownTopLevelKey", "{\"objects\": [], $\"scene\": 1}", "scene", "unknown key \"scene\""},
        BadInput{"ObjectWithoutName", "{\"objects\": [${\"active\": true}]}", "objects[0]",
                 "needs a \"name\""},
        BadInput{"UnknownObjectKey", "{\"objects\": [{\"name\": \"héllo\", $\"bogus\": 1}]}",
                 "objects[0].bogus", "unknown key \"bogus\""},
        BadInput{"LayerOutOfRange", "{\"objects\": [{\"name\": \"A\", \"layer\": $40}]}", "objects[0].layer",
                 "from 0 to 31"},
        BadInput{"ShortPosition",
                 "{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": $[1, 2]}}]}",
                 "objects[0].transform.position", "expected [x, y, z]"},
        BadInput{"UnknownComponent",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": $\"Nope\"}]}]}",
                 "objects[0].components[0].type", "no component type \"Nope\""},
        BadInput{"DataAssetAsComponent",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": $\"Palette\"}]}]}",
                 "objects[0].components[0].type", "not a component type"},
        BadInput{"UnknownField",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\",\n"
                 "  \"fields\": {$\"sped\": 1}}]}]}",
                 "objects[0].components[0].fields.sped", "has no field \"sped\""},
        BadInput{"StringForFloat",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\",\n"
                 "  \"fields\": {\"speed\": $\"fast\"}}]}]}",
                 "objects[0].components[0].fields.speed", "expected a number for float field `speed`"},
        BadInput{"FractionForInt",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"count\": $2.5}}]}]}",
                 "objects[0].components[0].fields.count", "expected an integer"},
        BadInput{"IntOutOfRange",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"count\": $3000000000}}]}]}",
                 "objects[0].components[0].fields.count", "expected an integer"},
        BadInput{"FloatOutOfRange",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"speed\": $1e300}}]}]}",
                 "objects[0].components[0].fields.speed", "expected a number"},
        BadInput{"BadEnumMember",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"size\": $\"Huge\"}}]}]}",
                 "objects[0].components[0].fields.size", "Small, Large"},
        BadInput{"BadHexColour",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"tint\": $\"#12345\"}}]}]}",
                 "objects[0].components[0].fields.tint", "#RRGGBB"},
        BadInput{"BadCurveKey",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"curve\": [[0, 1], $[2]]}}]}]}",
                 "objects[0].components[0].fields.curve[1]", "curve key"},
        BadInput{"UnknownStructField",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"slots\": [{\"label\": \"x\"}, {$\"lable\": \"y\"}]}}]}]}",
                 "objects[0].components[0].fields.slots[1].lable", "`Slot` has no field \"lable\""},
        BadInput{"NumberInObjectArray",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"objects\": [null, $1]}}]}]}",
                 "objects[0].components[0].fields.objects[1]", "a reference"},
        BadInput{"MissingObjectInPath",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"object\": $\"#A/Nope\"}}]}]}",
                 "objects[0].components[0].fields.object", "no object `A/Nope`"},
        BadInput{"EmptyNameInPath",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"object\": $\"#A//B\"}}]}]}",
                 "objects[0].components[0].fields.object", "empty name"},
        BadInput{"ComponentNotOnObject",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"marker\": $\"#A\"}}]}]}",
                 "objects[0].components[0].fields.marker", "has no `Marker` component"},
        BadInput{"ComponentOfWrongType",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"marker\": $\"#A:Everything\"}}]}]}",
                 "objects[0].components[0].fields.marker", "`Everything` is not a `Marker`"},
        BadInput{"MissingAssetFile",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"palette\": $\"Palettes/None\"}}]}]}",
                 "objects[0].components[0].fields.palette", "does not exist"},
        BadInput{"AssetOfWrongType",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"palette\": $\"Palettes/Other\"}}]}]}",
                 "objects[0].components[0].fields.palette", "is a `OtherAsset`, not a `Palette`"},
        BadInput{"EscapingResourcePath",
                 "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"fields\": "
                 "{\"palette\": $\"../secret\"}}]}]}",
                 "objects[0].components[0].fields.palette", "not a resource path"},
        BadInput{"MissingTemplate", "{\"objects\": [{\"template\": $\"Props/None\"}]}", "objects[0].template",
                 "does not exist"},
        BadInput{"TemplateOfItself", "{\"objects\": [{\"template\": $\"Test/Bad\"}]}", "objects[0].template",
                 "contain itself"},
        BadInput{"UnknownAssetType", "{\"asset\": {\"type\": $\"Nope\"}}", "asset.type",
                 "no data asset type"},
        BadInput{"TooDeep", kDeep.c_str(), "", "nested deeper than 64"}),
    [](const testing::TestParamInfo<BadInput>& aInfo) { return std::string(aInfo.param.name); });

// The reader must go on after a fault, so that an author sees all problems of a file in one go.
TEST(AssetReader, ReportsEveryProblemNotOnlyTheFirst)
{
    std::vector<AssetError> errors;
    auto file = AssetReader::Read(R"({"objects": [
        {"name": "A", "layer": -1},
        {"name": 5},
        {"name": "C", "components": [{"type": "Everything", "fields": {"count": "x", "flag": 1}}]}
    ]})",
                                  "Test/Many", "many.json", errors);
    EXPECT_EQ(file, nullptr);
    // One for the layer -1, one for the name that is a number, and two for the fields of C, in the
    // order of the text.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 3);
    // The index counts the faulty objects before it too, so C remains objects[2].
    EXPECT_EQ(errors[2].field, "objects[2].components[0].fields.count");
    EXPECT_EQ(errors[3].field, "objects[2].components[0].fields.flag");
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with file and line.
    EXPECT_EQ(errors[3].ToString().rfind("many.json:4:", 0), 0u) << errors[3].ToString();
}
