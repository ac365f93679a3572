/*
 * Tests the asset cache through its public calls. A test opens a scoped asset root, writes small
 * JSON files under it, loads them by resource path without an extension, and often compares
 * pointers, because a path must lead to one shared object. Failures come back as null plus logged
 * errors, so tests that expect them hold a LogCapture while loading. The later tests cover how
 * templates nest, how files refer to one another, and how custom loaders and assets made in code
 * join the same lookup.
 */
#include "AssetTestTypes.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"

#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "tests/common/RefTargets.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace Platform;
using namespace AssetTest;

namespace
{
// A lamp template whose component points into the template itself.
const char* kLamp = R"({"objects": [{
  "name": "Lamp",
  "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Everything", "fields": {"object": "#Lamp/Bulb", "marker": "#Lamp/Bulb", "count": 1}}],
  "children": [{"name": "Bulb", "components": [{"type": "Marker", "fields": {"id": 1}}]}]
}]})";
} // namespace

// Pointer equality is the real check here: objects that refer to an asset can be compared by
// address only if a path keeps giving the same one.
TEST(Assets, LoadsOnceAndHandsOutTheSameObject)
{
    ScopedAssetRoot root;
    root.Write("Palettes/Warm", R"({"asset": {"type": "Palette", "fields": {"main": [1, 0, 0]}}})");
    const Palette* first = Assets::Load<Palette>("Palettes/Warm");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Palettes/Warm");
    // The file gives three numbers, and the fourth component comes out as 1.
    EXPECT_EQ(first->main, Color(1, 0, 0, 1));

    // Changing the file does not change what the cache hands out.
    root.Write("Palettes/Warm", R"({"asset": {"type": "Palette", "fields": {"main": [0, 1, 0]}}})");
    EXPECT_EQ(Assets::Load<Palette>("Palettes/Warm"), first);
    EXPECT_EQ(Assets::Load<DataAsset>("Palettes/Warm"), first) << "a base type is fine";
}

// A missing resource is an ordinary answer, so callers may probe for one without filling the log.
// A file that exists but is used wrongly is treated differently and does log an error.
TEST(Assets, MissingResourcesGiveNullAndLogNothing)
{
    ScopedAssetRoot root;
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_EQ(Assets::Load<Palette>("Palettes/None"), nullptr);
    EXPECT_EQ(Assets::LoadTemplate("Props/None"), nullptr);
    EXPECT_EQ(Assets::LoadFile("Scenes/None"), nullptr);
    EXPECT_FALSE(Assets::Exists("Props/None"));
    EXPECT_TRUE(log.Texts().empty()) << log.Joined();
}

// Every case must return null and log exactly one error containing the given text. The cases cover
// a resource of the wrong kind, an ambiguous or absent object, and paths that leave the root or
// are absolute.
TEST(Assets, MisuseAndBadPathsAreReported)
{
    ScopedAssetRoot root;
    root.Write("Palettes/Warm", R"({"asset": {"type": "Palette"}})");
    root.Write("Props/Lamp", kLamp);
    root.Write("Props/Pair", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    struct Case
    {
        const char* name;
        std::function<bool()> load; // true when the load gave null
        const char* message;
    };
    const Case cases[] = {
        {"template as asset", [] { return Assets::Load<Palette>("Props/Lamp") == nullptr; }, "holds none"},
        {"wrong asset type", [] { return Assets::Load<OtherAsset>("Palettes/Warm") == nullptr; },
         "it is a `Palette`"},
        {"asset as template", [] { return Assets::LoadTemplate("Palettes/Warm") == nullptr; },
         "holds 0 root objects"},
        {"two roots", [] { return Assets::LoadTemplate("Props/Pair") == nullptr; },
         "name one with `Props/Pair#Name`"},
        {"missing sub-object", [] { return Assets::LoadTemplate("Props/Lamp#Lamp/Nope") == nullptr; },
         "no object `Lamp/Nope`"},
        {"escaping path", [] { return Assets::Load<Palette>("../Palettes/Warm") == nullptr; },
         "not a resource path"},
        {"absolute path", [] { return Assets::LoadFile("/etc/passwd") == nullptr; }, "not a resource path"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the count below to that case's own messages.
        LogCapture log(LogCapture::Keep::Errors);
        EXPECT_TRUE(c.load()) << c.name;
        // This has to be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(log.Texts().size(), 1u) << c.name << "\n" << log.Joined();
        EXPECT_NE(log.Texts()[0].find(c.message), std::string::npos) << c.name << ": " << log.Texts()[0];
    }
    // The part after `#` starts at a root's name. `Props/Pair` alone is ambiguous between A and B,
    // while `#B` picks one, and the bulb is reached as `Lamp/Bulb`. These loads also show that the
    // failed requests above did not spoil the files for later use.
    EXPECT_NE(Assets::LoadTemplate("Props/Pair#B"), nullptr);
    EXPECT_EQ(Assets::LoadTemplate("Props/Lamp#Lamp/Bulb")->Name(), "Bulb");
}

TEST(Assets, MalformedFileLogsItsProblemsOnceAndGivesNull)
{
    ScopedAssetRoot root;
    // The line break inside the text matters, because the expected position counts from it. On the
    // second line the value "red" starts at column 21, counting from 1 and including the leading
    // space, which gives `:2:21`.
    root.Write("Palettes/Broken", "{\"asset\": {\"type\": \"Palette\",\n \"fields\": {\"main\": \"red\"}}}");
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_EQ(Assets::Load<Palette>("Palettes/Broken"), nullptr);
    ASSERT_EQ(log.Texts().size(), 1u) << log.Joined();
    const std::string expected =
        (root.Path() / "Palettes/Broken.json").string() + ":2:21: asset.fields.main: ";
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix: file, line, column and field path must open the message.
    EXPECT_EQ(log.Texts()[0].rfind(expected, 0), 0u) << log.Texts()[0];

    // The failure itself is remembered. The second load gives null again and the log stays at one
    // message.
    EXPECT_EQ(Assets::Load<Palette>("Palettes/Broken"), nullptr);
    EXPECT_EQ(log.Texts().size(), 1u) << "a failed file is not read again";
}

// Walks through what an instance of a template may change and what it inherits. Hall holds two
// instances of the same lamp, one heavily overridden and one left as it is, so a change that
// leaked into the template or the other copy would show up.
TEST(Assets, NestedTemplateIsCopiedWithOverrides)
{
    ScopedAssetRoot root;
    root.Write("Props/Lamp", kLamp);
    // Override paths start below the instance's root, so the bulb is `Bulb`, and an override with
    // no "object" applies to the root itself. A `#` reference instead starts at the file's root
    // and uses the instance's new name, as in `#Hall/Lamp A/Bulb`.
    root.Write("Rooms/Hall", R"({"objects": [{
      "name": "Hall",
      "children": [
        {"template": "Props/Lamp", "name": "Lamp A", "transform": {"position": [5, 0, 0]},
         "overrides": [
           {"object": "Bulb", "component": "Marker", "fields": {"id": 42}},
           {"object": "Bulb", "active": false},
           {"component": "Everything", "fields": {"count": 2}}
         ],
         "components": [{"type": "SpecialMarker"}],
         "children": [{"name": "Extra"}]},
        {"template": "Props/Lamp"},
        {"name": "Switch", "components": [{"type": "Everything", "fields": {"object": "#Hall/Lamp A/Bulb"}}]}
      ]
    }]})");

    SceneObject* hall = Assets::LoadTemplate("Rooms/Hall");
    // Loaded as well so that the copies can be compared with their source, and the source checked
    // for changes at the end.
    SceneObject* lampTemplate = Assets::LoadTemplate("Props/Lamp");
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(lampTemplate, nullptr);
    ASSERT_EQ(hall->ChildCount(), 3u);

    SceneObject& lampA = hall->Child(0);
    EXPECT_EQ(lampA.Name(), "Lamp A");
    // Position is the one part of the transform that the instance sets; scale and rotation below
    // must still come from the template.
    EXPECT_EQ(lampA.GetTransform().LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(lampA.GetTransform().LocalScale(), Vector3(2, 2, 2)) << "what the instance does not set stays";
    EXPECT_EQ(lampA.GetTransform().LocalRotation(), lampTemplate->GetTransform().LocalRotation());
    SceneObject* bulbA = lampA.FindChild("Bulb");
    // Stops the test here if the bulb is missing, because the following lines dereference it.
    ASSERT_NE(bulbA, nullptr);
    EXPECT_EQ(bulbA->GetComponent<Marker>()->id, 42);
    EXPECT_FALSE(bulbA->ActiveSelf());
    EXPECT_EQ(lampA.GetComponent<Everything>()->count, 2);
    EXPECT_NE(lampA.GetComponent<SpecialMarker>(), nullptr) << "an instance may add components";
    EXPECT_NE(lampA.FindChild("Extra"), nullptr) << "and children";
    // The template wrote this reference as `#Lamp/Bulb`, yet the root of the copy is now called
    // `Lamp A`. It must still reach the copied bulb, neither failing on the old name nor pointing
    // back at the template's bulb.
    EXPECT_EQ(lampA.GetComponent<Everything>()->object, bulbA) << "the copy points into itself";
    // The same path in a field of type Marker gives the component on that object rather than the
    // object.
    EXPECT_EQ(lampA.GetComponent<Everything>()->marker, bulbA->GetComponent<Marker>());

    SceneObject& lampB = hall->Child(1);
    EXPECT_EQ(lampB.Name(), "Lamp") << "an instance without a name keeps the template's";
    EXPECT_EQ(lampB.FindChild("Bulb")->GetComponent<Marker>()->id, 1);

    EXPECT_EQ(hall->Child(2).GetComponent<Everything>()->object, bulbA)
        << "the outer file reaches into the copy";
    // The overrides set id 42 and switched off the bulb of one copy; the shared template must
    // still have id 1 and an active bulb.
    EXPECT_EQ(lampTemplate->FindChild("Bulb")->GetComponent<Marker>()->id, 1) << "the template is untouched";
    EXPECT_TRUE(lampTemplate->FindChild("Bulb")->ActiveSelf());
}

// The four overrides are each wrong in a different way, and four messages are expected in file
// order, so reading goes on after a bad override. The file as a whole still fails.
TEST(Assets, BadOverridesAreReported)
{
    ScopedAssetRoot root;
    root.Write("Props/Lamp", kLamp);
    root.Write("Rooms/Bad", R"({"objects": [{"template": "Props/Lamp", "overrides": [
      {"object": "Nope", "active": false},
      {"object": "Bulb", "component": "Everything", "fields": {"count": 1}},
      {"object": "Bulb", "component": "Marker"},
      {"component": "Marker", "fields": {"bogus": 1}, "object": "Bulb"}
    ]}]})");
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_EQ(Assets::LoadTemplate("Rooms/Bad"), nullptr);
    ASSERT_EQ(log.Texts().size(), 4u) << log.Joined();
    EXPECT_NE(log.Texts()[0].find(":2:18: objects[0].overrides[0].object: no object \"Nope\""),
              std::string::npos)
        << log.Texts()[0];
    EXPECT_NE(log.Texts()[1].find("`Bulb` has no `Everything` component"), std::string::npos)
        << log.Texts()[1];
    EXPECT_NE(log.Texts()[2].find("needs both \"component\" and \"fields\""), std::string::npos)
        << log.Texts()[2];
    EXPECT_NE(log.Texts()[3].find("`Marker` has no field \"bogus\""), std::string::npos) << log.Texts()[3];
}

// Nesting copies the other template's content, so a cycle can never be completed. Loading A needs
// B, and B asks for A while A is still unfinished. The loop is therefore reported at B's reference
// to A, and A then reports that B failed.
TEST(Assets, TemplatesThatContainEachOtherFail)
{
    ScopedAssetRoot root;
    root.Write("Loop/A", R"({"objects": [{"name": "A", "children": [{"template": "Loop/B"}]}]})");
    root.Write("Loop/B", R"({"objects": [{"name": "B", "children": [{"template": "Loop/A"}]}]})");
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_EQ(Assets::LoadTemplate("Loop/A"), nullptr);
    // Both positions point at the quoted path after "template", column 54 of a one-line file. The
    // joined log is searched, so the order of the two messages is left open.
    EXPECT_NE(log.Joined().find("B.json:1:54: objects[0].children[0].template: template \"Loop/A\": `Loop/A` "
                                "contains itself through nested templates"),
              std::string::npos)
        << log.Joined();
    EXPECT_NE(log.Joined().find(
                  "A.json:1:54: objects[0].children[0].template: template \"Loop/B\": `Loop/B` failed"),
              std::string::npos)
        << log.Joined();
}

// A data asset can refer to a whole template, to an object inside one, and to another asset. Each
// reference must lead to the very object that a direct load of the same path returns.
TEST(Assets, ReferencesAcrossFilesResolveToTheCachedObjects)
{
    ScopedAssetRoot root;
    root.Write("Props/Lamp", kLamp);
    root.Write("Palettes/Warm", R"({"asset": {"type": "Palette"}})");
    root.Write("Pools/list", R"({"asset": {"type": "TemplateList", "fields": {
      "templates": ["Props/Lamp", "Props/Lamp#Lamp/Bulb", null], "palette": "Palettes/Warm"}}})");

    const auto* list = Assets::Load<TemplateList>("Pools/list");
    ASSERT_NE(list, nullptr);
    // The JSON null stays in the list as an empty entry, so the positions of the other entries and
    // the length of three are kept.
    EXPECT_EQ(Targets(list->templates),
              (std::vector<SceneObject*>{Assets::LoadTemplate("Props/Lamp"),
                                         Assets::LoadTemplate("Props/Lamp#Lamp/Bulb"), nullptr}));
    EXPECT_EQ(list->palette, Assets::Load<Palette>("Palettes/Warm"));
}

// Unlike nested templates, plain references may form a circle, because a field needs just the
// other object's address and not a copy of its content.
TEST(Assets, FilesMayReferToEachOther)
{
    ScopedAssetRoot root;
    root.Write(
        "Pair/X",
        R"({"objects": [{"name": "X", "components": [{"type": "Everything", "fields": {"object": "Pair/Y"}}]}]})");
    root.Write(
        "Pair/Y",
        R"({"objects": [{"name": "Y", "components": [{"type": "Everything", "fields": {"object": "Pair/X"}}]}]})");
    SceneObject* x = Assets::LoadTemplate("Pair/X");
    SceneObject* y = Assets::LoadTemplate("Pair/Y");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->GetComponent<Everything>()->object, y);
    EXPECT_EQ(y->GetComponent<Everything>()->object, x);
}

// Instantiating a template splits its references in two. `#Wall` lies inside the copied object and
// must move to the copy, while `Props/Lamp` lies outside and must go on pointing at the shared
// template.
TEST(Assets, InstantiatedTemplateKeepsReferencesOutsideIt)
{
    ScopedAssetRoot root;
    root.Write("Props/Lamp", kLamp);
    root.Write("Props/Wall", R"({"objects": [{"name": "Wall", "components": [{"type": "Everything",
      "fields": {"object": "Props/Lamp", "objects": ["#Wall"]}}]}]})");
    SceneObject* wall = Assets::LoadTemplate("Props/Wall");
    ASSERT_NE(wall, nullptr);

    World world;
    SceneObject* copy = world.Instantiate(*wall);
    EXPECT_EQ(copy->GetComponent<Everything>()->object, Assets::LoadTemplate("Props/Lamp"));
    EXPECT_EQ(Targets(copy->GetComponent<Everything>()->objects), std::vector<SceneObject*>{copy});
}

// A loader registered for an extension turns a file into an asset, and the cache treats the result
// like one read from JSON: it is named after its path, kept, and found by references. The counter
// shows how often the loader really runs.
TEST(Assets, LoadersReadOtherFileKindsByExtension)
{
    ScopedAssetRoot root;
    int calls = 0;
    // A ".palette" file holds one hex colour.
    Assets::RegisterLoader(".palette",
                           [&calls](const std::filesystem::path& aFile, const std::string&)
                           {
                               ++calls;
                               std::string text;
                               std::ifstream(aFile) >> text;
                               // A colour is `#` and six digits, seven characters in all. "red"
                               // has three, so the loader returns an empty pointer, which the
                               // caller sees as a failed load.
                               if (text.size() != 7)
                                   return std::shared_ptr<DataAsset>();
                               auto palette = std::make_shared<Palette>();
                               palette->main = Color(text == "#FF0000" ? 1.0f : 0.0f, 0, 0, 1);
                               return std::shared_ptr<DataAsset>(palette);
                           });
    root.Write("Colors/Red", "#FF0000", ".palette");
    root.Write("Colors/Broken", "red", ".palette");
    root.Write("Colors/Both", "#FF0000", ".palette");
    // Written without an extension, so this is the JSON file next to `Both.palette`, and one
    // resource path now has two candidates.
    root.Write("Colors/Both", R"({"asset": {"type": "Palette", "fields": {"main": [0, 0, 1]}}})");
    root.Write("Props/Painted", R"({"objects": [{"name": "P", "components": [{"type": "Everything",
      "fields": {"palette": "Colors/Red"}}]}]})");

    EXPECT_TRUE(Assets::Exists("Colors/Red"));
    const auto* red = Assets::Load<Palette>("Colors/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name, "Colors/Red");
    EXPECT_EQ(red->main, Color(1, 0, 0, 1));
    EXPECT_EQ(Assets::Load<Palette>("Colors/Red"), red);
    // Neither the existence check nor the second load ran the loader again.
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(Assets::Load<Palette>("Colors/Broken"), nullptr);
    EXPECT_EQ(Assets::Load<Palette>("Colors/Both")->main, Color(0, 0, 1, 1)) << "JSON wins";
    SceneObject* painted = Assets::LoadTemplate("Props/Painted");
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->GetComponent<Everything>()->palette, red);
    // One call was for Red and one for Broken. Both was read from its JSON file, and Painted was
    // given the Red that was already loaded.
    EXPECT_EQ(calls, 2);
}

// Objects built in code are placed under a resource path and must then behave like loaded ones,
// both for direct loads and for references in files. They are added before `Pools/list` is loaded,
// since its references look them up by path.
TEST(Assets, AssetsMadeInCodeServeFilesAndCallers)
{
    ScopedAssetRoot root;
    auto lamp = SceneObject::CreateDetached("CodeLamp");
    lamp->AddComponent<Marker>()->id = 5;
    // Taken before the move below, which leaves `lamp` empty; this address is what the loads are
    // compared with.
    SceneObject* lampPtr = lamp.get();
    Assets::AddTemplate("Props/CodeLamp", std::move(lamp));
    auto palette = std::make_shared<Palette>();
    Assets::Add("Palettes/Code", palette);
    root.Write("Pools/list", R"({"asset": {"type": "TemplateList", "fields": {
      "templates": ["Props/CodeLamp"], "palette": "Palettes/Code"}}})");

    EXPECT_EQ(Assets::LoadTemplate("Props/CodeLamp"), lampPtr);
    EXPECT_EQ(Assets::Load<Palette>("Palettes/Code"), palette.get());
    // Adding the asset also set its name to the path, on the same object the test still holds.
    EXPECT_EQ(palette->name, "Palettes/Code");
    const auto* list = Assets::Load<TemplateList>("Pools/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Targets(list->templates), std::vector<SceneObject*>{lampPtr});
    EXPECT_EQ(list->palette, palette.get());
}
