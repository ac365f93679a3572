/*
 * Pins down how JSON items convert, nest, print and parse. Small helpers build leaf items and
 * arrays, and the tests read them back through the common item interface. A lookup that misses in
 * an object or array yields a placeholder, which changes nothing until a value is read from it or
 * stored through it, and several tests watch the parent for that moment. The text tests compare
 * printed output, so key order and quoting count as behaviour.
 */
#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONFactory.h"
#include "framework/json/KorJSONObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvane;

namespace
{
KorJSONItem::Ptr Data(const std::string& aText)
{
    return std::make_shared<KorJSONData>(aText);
}

std::shared_ptr<KorJSONArray> ArrayOf(std::initializer_list<const char*> aTexts)
{
    auto array = std::make_shared<KorJSONArray>();
    for (const char* text : aTexts)
        array->Add(Data(text));
    return array;
}
} // namespace

TEST(KorJSONItem, Conversions)
{
    struct Case
    {
        std::string text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // An integer is read only when the whole text, outer spaces aside, is one that fits: "1.5" and
    // "2e2" give 0 rather than 1 or 200, and 99999999999 gives 0 rather than a clamped value. A
    // comma serves as a decimal point. "12" is false, since it isn't the word true.
    const Case cases[] = {
        {"12", 12, 12.0f, false},
        {"1.5", 0, 1.5f, false},
        {"1,5", 0, 1.5f, false},
        {" -3 ", -3, -3.0f, false},
        {"2e2", 0, 200.0f, false},
        {"abc", 0, 0.0f, false},
        {"TRUE", 0, 0.0f, true},
        {"tRuE", 0, 0.0f, true},
        {"false", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {"99999999999", 0, 99999999999.0f, false},
    };
    for (const Case& c : cases)
    {
        KorJSONData data(c.text);
        EXPECT_EQ(data.AsInt(), c.asInt) << c.text;
        EXPECT_EQ(data.AsFloat(), c.asFloat) << c.text;
        EXPECT_EQ(data.AsBool(), c.asBool) << c.text;
    }
    EXPECT_DOUBLE_EQ(KorJSONData("1,25").AsDouble(), 1.25);

    KorJSONData data(0);
    data.SetAsFloat(0.1f);
    // Widened to double, 0.1f would print as 0.10000000149..., so the text has to be made from the
    // float itself.
    EXPECT_EQ(data.Value(), "0.1");
    data.SetAsDouble(2.0);
    EXPECT_EQ(data.Value(), "2");
    data.SetAsBool(true);
    EXPECT_EQ(data.Value(), "true");
    data.SetAsInt(-7);
    EXPECT_EQ(data.Value(), "-7");
    EXPECT_EQ(KorJSONData(false).Value(), "false");
    // A string literal converts to bool more readily than to std::string, so a missing text
    // overload would show up here as "true".
    EXPECT_EQ(KorJSONData("text").Value(), "text");
}

TEST(KorJSONItem, ComponentGroups)
{
    const auto vector = ArrayOf({"1", "2,5", "3"});
    // Surplus elements are ignored and missing ones read as 0: three elements fill a Vector2 from
    // the first two and leave the quaternion's w at 0.
    EXPECT_EQ(vector->AsVector2(), Platform::Vector2(1, 2.5f));
    EXPECT_EQ(vector->AsVector3(), Platform::Vector3(1, 2.5f, 3));
    const Platform::Quaternion q = vector->AsQuaternion();
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.z, 3);
    EXPECT_EQ(q.w, 0);

    auto color = std::make_shared<KorJSONObject>();
    color->Add("r", Data("1"));
    color->Add("b", Data("0.5"));
    // The absent "g" becomes 0 but the absent alpha becomes 1, so a colour without "a" is opaque.
    EXPECT_EQ(color->AsColor(), Platform::Color(1, 0, 0.5f, 1));
    EXPECT_EQ(Data("7")->AsVector3(), Platform::Vector3(0));
    // Items outside a shared pointer convert too.
    KorJSONData plain("7");
    EXPECT_EQ(plain.AsVector2(), Platform::Vector2(0));
}

TEST(KorJSONItem, PlainItemsHaveNoChildren)
{
    const KorJSONItem::Ptr data = Data("x");
    EXPECT_EQ((*data)["key"], nullptr);
    EXPECT_EQ((*data)[0], nullptr);
    EXPECT_FALSE(data->HasChildren());
    EXPECT_EQ(data->NumChildren(), 0);
    EXPECT_EQ(data->AsArray(), nullptr);
    EXPECT_EQ(data->AsObject(), nullptr);
    data->Add("k", Data("y"));
    EXPECT_EQ(data->NumChildren(), 0);
}

TEST(KorJSONItem, MissingKeyGivesAPlaceholderThatIsNothingYet)
{
    auto root = std::make_shared<KorJSONObject>();
    // The second lookup runs on the placeholder made by the first, so a chain of missing keys
    // doesn't meet a null pointer.
    const KorJSONItem::Ptr names = (*(*root)["content"])["names"];
    ASSERT_NE(dynamic_cast<KorJSONFactory*>(names.get()), nullptr);
    EXPECT_EQ(names->AsArray(), nullptr);
    EXPECT_EQ(names->AsObject(), nullptr);
    EXPECT_EQ(names->NumChildren(), 0);
    EXPECT_EQ(root->NumChildren(), 0);

    // Reading its value creates the chain of items it stood for.
    EXPECT_EQ(names->Value(), "");
    EXPECT_EQ(root->ToString(), R"({"content":{"names":""}})");
    EXPECT_EQ(names->AsInt(), 0);
    EXPECT_EQ(root->ToString(), R"({"content":{"names":""}})");
}

TEST(KorJSONItem, PlaceholdersFillTheirParents)
{
    auto root = std::make_shared<KorJSONObject>();
    (*root)["level"]->SetAsInt(4);
    // One placeholder is kept for both adds: the first makes it an object in the root, and the
    // second must land in that same object.
    const KorJSONItem::Ptr settings = (*root)["settings"];
    settings->Add("sound", Data("on"));
    settings->Add("vibro", Data("off"));
    EXPECT_EQ(root->ToString(), R"({"level":4,"settings":{"sound":"on","vibro":"off"}})");
    const KorJSONItem::Ptr list = (*root)["list"];
    list->Add(Data("1"));
    list->Add(Data("2"));
    EXPECT_EQ((*root)["list"]->ToString(), "[1,2]");

    const auto array = ArrayOf({"a", "b", "c"});
    const KorJSONItem::Ptr fifth = (*array)[5];
    ASSERT_NE(dynamic_cast<KorJSONFactory*>(fifth.get()), nullptr);
    EXPECT_EQ((*array)[-1]->AsArray(), nullptr);
    EXPECT_EQ(array->NumChildren(), 3);
    // Reading index 5 of a three-element array appends one item, giving 4 elements with no padding
    // up to the index.
    EXPECT_EQ(fifth->Value(), "");
    EXPECT_EQ(array->NumChildren(), 4);
}

TEST(KorJSONItem, APlaceholderTakenByIndexMakesItsParentAnArray)
{
    auto root = std::make_shared<KorJSONObject>();
    (*(*root)["a"])[0]->SetValue("x");
    EXPECT_EQ(root->ToString(), R"({"a":["x"]})");
    (*(*(*root)["b"])[3])["c"]->SetAsInt(1);
    // Index 3 was asked of an empty list, yet the new object becomes its first and only element.
    EXPECT_EQ(root->ToString(), R"({"a":["x"],"b":[{"c":1}]})");
}

TEST(KorJSONItem, ObjectsKeepOrderAndReplaceInPlace)
{
    auto object = std::make_shared<KorJSONObject>();
    object->Add("b", Data("1"));
    object->Add("a", Data("2"));
    // Replacing keeps the first position, so "b" still prints before "a".
    object->Add("b", Data("3"));
    EXPECT_EQ(object->ToString(), R"({"b":3,"a":2})");
    EXPECT_EQ((*object)[1]->Value(), "2");

    object->Add("c", Data("4"));
    EXPECT_EQ(object->Remove("b")->Value(), "3");
    EXPECT_EQ(object->Remove("b"), nullptr);
    // Removing the front entry shifts the rest, so this catches a key lookup that still uses old
    // positions.
    EXPECT_EQ((*object)["c"]->Value(), "4");
    EXPECT_EQ(object->Remove(0)->Value(), "2");
    const KorJSONItem::Ptr c = (*object)["c"];
    EXPECT_EQ(object->Remove(c), c);
    EXPECT_EQ(object->NumChildren(), 0);
    EXPECT_EQ(object->Remove(c), nullptr);

    // An item added without a key goes in under its own.
    const KorJSONItem::Ptr keyed = Data("5");
    object->Add("x", keyed);
    auto other = std::make_shared<KorJSONObject>();
    other->Add(keyed);
    EXPECT_TRUE(other->ContainsKey("x"));
}

TEST(KorJSONItem, ArrayRemoval)
{
    const auto array = ArrayOf({"a", "b", "c"});
    EXPECT_EQ(array->Remove(1)->Value(), "b");
    EXPECT_EQ(array->Remove(5), nullptr);
    EXPECT_EQ(array->Remove(-1), nullptr);
    const KorJSONItem::Ptr first = (*array)[0];
    EXPECT_EQ(array->Remove(first), first);
    EXPECT_EQ(array->ToString(), R"(["c"])");
    EXPECT_EQ(array->Children().size(), 1u);
}

TEST(KorJSONText, WriteQuotesAllButIntegers)
{
    auto root = std::make_shared<KorJSONObject>();
    root->Add("int", Data("12"));
    root->Add("float", Data("1.5"));
    root->Add("big", Data("99999999999"));
    root->Add("escaped", Data("a\"b\\c\nd\x01"));
    root->Add("list", ArrayOf({"1", "x"}));
    root->Add("none", std::make_shared<KorJSONArray>());
    // Only text that reads as an int is written bare; 1.5 and 99999999999 come out quoted, so a
    // number's type isn't kept through writing.
    EXPECT_EQ(
        root->ToString(),
        R"({"int":12,"float":"1.5","big":"99999999999","escaped":"a\"b\\c\nd\u0001","list":[1,"x"],"none":[]})");
    // The prefix goes before each line but the first, followed by two spaces per level.
    EXPECT_EQ(ArrayOf({"1"})->Export("> "), "[\n>   1\n> ]");
    EXPECT_EQ(root->Export().substr(0, 13), "{\n  \"int\": 12");
}

TEST(KorJSONText, ParseBuildsTheTree)
{
    const KorJSONItem::Ptr root = KorJSONItem::Parse(
        R"({"content": {"names": ["Ann", "Bo"], "n": 3, "f": 1.50, "ok": true, "x": null}})");
    const KorJSONItem::Ptr content = (*root)["content"];
    ASSERT_NE(content->AsObject(), nullptr);
    EXPECT_EQ((*(*content)["names"])[1]->Value(), "Bo");
    EXPECT_EQ((*content)["n"]->AsInt(), 3);
    EXPECT_EQ((*content)["f"]->Value(), "1.50");
    EXPECT_TRUE((*content)["ok"]->AsBool());
    EXPECT_EQ((*content)["x"]->Value(), "null");
    // 1.50 is a bare number in the source and a string after writing, but both hold the same text,
    // so the output repeats exactly.
    EXPECT_EQ(KorJSONItem::Parse(root->ToString())->ToString(), root->ToString());
    EXPECT_EQ(KorJSONItem::Parse("7")->AsInt(), 7);
}

TEST(KorJSONText, BadTextFailsWithAPosition)
{
    // In order: no document, an unclosed object, a missing value, an empty slot, text after the
    // end, and a byte that isn't valid UTF-8.
    for (const char* text : {"", "{", R"({"a":})", "[1,,2]", "{\"a\":1} x", "\"\xff\""})
    {
        try
        {
            KorJSONItem::Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const KorJSONException& e)
        {
            // Searching backwards from 0 can match only at the start, which makes this a prefix
            // check.
            EXPECT_EQ(std::string(e.what()).rfind("KorJSON Parse: ", 0), 0u) << e.what();
        }
    }
    // At 100000 levels a recursive parser without a limit could exhaust the stack, so the
    // exception must come long before the end.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try
    {
        KorJSONItem::Parse(deep);
        FAIL() << "a document deeper than the limit was accepted";
    }
    catch (const KorJSONException& e)
    {
        EXPECT_STREQ(e.what(), "KorJSON Parse: nesting deeper than 256 levels");
    }
}
