/*
 * Checks the binary form of JSON items against hand-written bytes, through round trips by memory,
 * stream, file and Base64, and with damaged input. A value starts with a tag byte; arrays and
 * objects follow it with a four-byte count, and object members put their key before the value.
 * Leaf values are held as text, so saving chooses a tag from the text and loading turns the number
 * back into text. The error cases fix both the reason and the byte position in the message.
 */
#include "framework/json/KorBase64.h"
#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvane;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Takes ints so that values such as 0xFE and characters can be mixed in one list without a cast on
// each.
Bytes BytesOf(std::initializer_list<int> aValues)
{
    Bytes bytes;
    for (int value : aValues)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

void Append(Bytes& aBytes, std::string_view aText)
{
    aBytes.insert(aBytes.end(), aText.begin(), aText.end());
}

// Returns the message of a KorJSONException, or "no error" if the bytes load. Other exceptions
// escape and fail the test.
std::string LoadError(const Bytes& aBytes)
{
    try
    {
        KorJSONItem::LoadFromBytes(aBytes);
    }
    catch (const KorJSONException& e)
    {
        return e.what();
    }
    return "no error";
}

KorJSONItem::Ptr SampleDocument()
{
    auto root = std::make_shared<KorJSONObject>();
    auto names = std::make_shared<KorJSONArray>();
    names->Add(std::make_shared<KorJSONData>("Ann"));
    names->Add(std::make_shared<KorJSONData>("Бoris \"B\""));
    // 300 characters do not fit a one-byte length, so the round trips also cover the longer length
    // form.
    names->Add(std::make_shared<KorJSONData>(std::string(300, 'x')));
    root->Add("names", names);
    root->Add("count", std::make_shared<KorJSONData>(3));
    root->Add("scale", std::make_shared<KorJSONData>(1.5f));
    root->Add("precise", std::make_shared<KorJSONData>(0.123456789));
    root->Add("on", std::make_shared<KorJSONData>(true));
    root->Add("empty", std::make_shared<KorJSONObject>());
    return root;
}
} // namespace

TEST(KorJSONBinary, ObjectWithOneNamedMember)
{
    // Tag 2 is an object, the next four bytes are the count 1 with the low byte first, and 7 is
    // the length of "content".
    Bytes bytes = BytesOf({0x02, 0x01, 0x00, 0x00, 0x00, 0x07});
    Append(bytes, "content");
    const Bytes member = BytesOf({0x03, 0x02, 'h', 'i'});
    bytes.insert(bytes.end(), member.begin(), member.end());

    const KorJSONItem::Ptr root = KorJSONItem::LoadFromBytes(bytes);
    ASSERT_NE(root->AsObject(), nullptr);
    EXPECT_EQ(root->NumChildren(), 1);
    EXPECT_TRUE(root->ContainsKey("content"));
    EXPECT_EQ((*root)["content"]->Value(), "hi");
    EXPECT_EQ((*root)["content"]->Key(), "content");
}

TEST(KorJSONBinary, DataPicksTheFirstFormThatKeepsItsText)
{
    struct Case
    {
        const char* text;
        Bytes expected;
    };
    // A typed form is used only if it gives the same text back. "012" would return as "12" and
    // "True" as "true", so both stay strings under tag 3.
    const Case cases[] = {
        {"12", BytesOf({4, 12, 0, 0, 0})},
        {"-2", BytesOf({4, 0xFE, 0xFF, 0xFF, 0xFF})},
        {"1.5", BytesOf({7, 0x00, 0x00, 0xC0, 0x3F})},
        {"abc", BytesOf({3, 3, 'a', 'b', 'c'})},
        {"true", BytesOf({6, 1})},
        {"false", BytesOf({6, 0})},
        {"True", BytesOf({3, 4, 'T', 'r', 'u', 'e'})},
        {"012", BytesOf({3, 3, '0', '1', '2'})},
        {" 12", BytesOf({3, 3, ' ', '1', '2'})},
        {"", BytesOf({3, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorJSONData(c.text).SaveToBytes(), c.expected) << c.text;

    // A float cannot keep these nine digits, so the value is stored as a double: one tag byte and
    // eight data bytes.
    const Bytes precise = KorJSONData("0.123456789").SaveToBytes();
    ASSERT_EQ(precise.size(), 9u);
    EXPECT_EQ(precise[0], 5);
    EXPECT_DOUBLE_EQ(KorJSONItem::LoadFromBytes(precise)->AsDouble(), 0.123456789);
}

TEST(KorJSONBinary, LongStringsUseAVariableLengthCount)
{
    const Bytes bytes = KorJSONData(std::string(200, 'a')).SaveToBytes();
    // One tag byte, two length bytes and 200 characters. The length is stored seven bits at a
    // time, low bits first: 200 is 72 + 128, so the first byte is 72 with the high bit set, 0xC8,
    // and the second is 1.
    ASSERT_EQ(bytes.size(), 203u);
    EXPECT_EQ(bytes[1], 0xC8);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(KorJSONItem::LoadFromBytes(bytes)->Value(), std::string(200, 'a'));
}

TEST(KorJSONBinary, RoundTripKeepsTextsAndOrder)
{
    const KorJSONItem::Ptr document = SampleDocument();
    const KorJSONItem::Ptr loaded = KorJSONItem::LoadFromBytes(document->SaveToBytes());
    EXPECT_EQ(loaded->ToString(), document->ToString());
    EXPECT_EQ((*(*loaded)["names"])[1]->Value(), "Бoris \"B\"");
    EXPECT_EQ((*loaded)["scale"]->AsFloat(), 1.5f);
    EXPECT_TRUE((*loaded)["on"]->AsBool());

    std::stringstream stream;
    document->SaveToStream(stream);
    EXPECT_EQ(KorJSONItem::LoadFromStream(stream)->ToString(), document->ToString());

    const std::string base64 = document->SaveToBase64();
    EXPECT_EQ(KorJSONItem::LoadFromBase64(base64)->ToString(), document->ToString());
}

TEST(KorJSONBinary, FilesRoundTripAndMissingFilesAreNamed)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("korjson_test_" + std::to_string(::getpid()) + ".bytes");
    const KorJSONItem::Ptr document = SampleDocument();
    document->SaveToFileAsStream(path.string());
    EXPECT_EQ(KorJSONItem::LoadFromFileAsStream(path.string())->ToString(), document->ToString());
    // Once removed, the same path serves as the missing file whose name has to appear in the
    // error.
    std::filesystem::remove(path);
    try
    {
        KorJSONItem::LoadFromFileAsStream(path.string());
        FAIL() << "a missing file was read";
    }
    catch (const KorJSONException& e)
    {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST(KorJSONBinary, BadBytesFailWithAReason)
{
    struct Case
    {
        Bytes bytes;
        std::string error;
    };
    // For a bad length or count the position is where that number starts, not where reading
    // stopped. Counts are compared with the bytes left before any element is read: an object
    // member takes at least a key length and a tag, so 3 members cannot fit in 3 bytes. Five
    // length bytes FF FF FF FF 0F give 28 + 4 set bits, which is 4294967295.
    const Case cases[] = {
        {BytesOf({9}), "KorJSON Deserialize: Unknown tag 9"},
        {BytesOf({0}), "KorJSON Deserialize: Unknown tag 0"},
        {BytesOf({1, 1, 0, 0, 0, 200}), "KorJSON Deserialize: Unknown tag 200"},
        {BytesOf({}),
         "KorJSON Deserialize: unexpected end of data reading a byte: 1 bytes needed, 0 left (at byte "
         "0 of 0)"},
        {BytesOf({4, 1, 2}),
         "KorJSON Deserialize: unexpected end of data reading an int32: 4 bytes needed, 2 left "
         "(at byte 1 of 3)"},
        {BytesOf({5, 0, 0, 0, 0}),
         "KorJSON Deserialize: unexpected end of data reading a double: 8 bytes needed, 4 "
         "left (at byte 1 of 5)"},
        {BytesOf({3, 5, 'a', 'b'}),
         "KorJSON Deserialize: string length 5 is larger than the 2 bytes left (at byte 1 "
         "of 4)"},
        {BytesOf({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
         "KorJSON Deserialize: malformed string length (more than 5 bytes) (at byte 1 of 7)"},
        {BytesOf({3, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "KorJSON Deserialize: string length 4294967295 is out of range (at byte 1 of 6)"},
        {BytesOf({1, 0xFF, 0xFF, 0xFF, 0x7F}),
         "KorJSON Deserialize: count 2147483647 is larger than the 0 bytes left can hold (at byte 1 of 5)"},
        {BytesOf({2, 3, 0, 0, 0, 0, 3, 0}),
         "KorJSON Deserialize: count 3 is larger than the 3 bytes left can hold (at byte 1 of 8)"},
        {BytesOf({1, 0xFF, 0xFF, 0xFF, 0xFF}), "KorJSON Deserialize: negative count -1 (at byte 1 of 5)"},
        {BytesOf({2, 1, 0, 0, 0, 1, 'k'}),
         "KorJSON Deserialize: unexpected end of data reading a byte: 1 bytes "
         "needed, 0 left (at byte 7 of 7)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.bytes), c.error);
}

TEST(KorJSONBinary, DeepNestingIsRefusedNotOverflowed)
{
    Bytes bytes;
    for (int i = 0; i < 100000; ++i)
    {
        const Bytes level = BytesOf({1, 1, 0, 0, 0});
        bytes.insert(bytes.end(), level.begin(), level.end());
    }
    // Each level takes 5 bytes, so 256 accepted levels end at byte 1280, where the next array is
    // refused.
    EXPECT_EQ(LoadError(bytes),
              "KorJSON Deserialize: nesting deeper than 256 levels (at byte 1280 of 500000)");

    // Exactly the limit is fine.
    Bytes deepest;
    for (int i = 0; i < KorJSONItem::MaxDepth - 1; ++i)
    {
        const Bytes level = BytesOf({1, 1, 0, 0, 0});
        deepest.insert(deepest.end(), level.begin(), level.end());
    }
    // The integer inside the innermost array counts as a level too, which is why the loop stops
    // one short of MaxDepth.
    deepest.push_back(4);
    deepest.insert(deepest.end(), {1, 0, 0, 0});
    EXPECT_EQ(LoadError(deepest), "no error");
}

TEST(KorJSONBinary, NumberTagsStoreTheirTextForm)
{
    // An array of four: the int -5, a bool stored as 7, a float with the bits of infinity, and tag
    // 5, whose eight bytes are appended below.
    Bytes bytes = BytesOf({1, 4, 0, 0, 0, 4, 0xFB, 0xFF, 0xFF, 0xFF, 6, 7, 7, 0, 0, 0x80, 0x7F, 5});
    const double value = 0.1;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    // Copies the double as the machine stores it, which matches the format's order on a
    // little-endian machine.
    bytes.insert(bytes.end(), raw, raw + 8);
    const KorJSONItem::Ptr array = KorJSONItem::LoadFromBytes(bytes);
    ASSERT_EQ(array->NumChildren(), 4);
    EXPECT_EQ((*array)[0]->Value(), "-5");
    EXPECT_EQ((*array)[1]->Value(), "true");
    EXPECT_EQ((*array)[2]->Value(), "Infinity");
    EXPECT_EQ((*array)[3]->Value(), "0.1");
    // Written back by their text: any true byte becomes 1, and "0.1" fits a float first.
    EXPECT_EQ(array->SaveToBytes(), BytesOf({1, 4, 0, 0, 0,    4,    0xFB, 0xFF, 0xFF, 0xFF, 6,
                                             1, 7, 0, 0, 0x80, 0x7F, 7,    0xCD, 0xCC, 0xCC, 0x3D}));
}

TEST(KorBase64, KnownVectorsAndBadText)
{
    // The lengths cover each remainder modulo 3: one byte left over is padded with two signs, two
    // bytes with one, and a full group with none.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="}};
    for (const auto& [plain, encoded] : cases)
    {
        const Bytes bytes(plain.begin(), plain.end());
        EXPECT_EQ(KorBase64::Encode(bytes), encoded);
        EXPECT_EQ(KorBase64::Decode(encoded), bytes);
    }
    // Spaces and line breaks are skipped, both around the text and inside a group.
    EXPECT_EQ(KorBase64::Decode(" TW\nFu "), Bytes({'M', 'a', 'n'}));
    // In turn: an incomplete group, data after padding, too much padding, a second group after a
    // padded one, a character outside the alphabet, and padding alone.
    for (const char* bad : {"TWF", "TW=u", "T===", "TQ==TQ==", "TW*u", "===="})
        EXPECT_THROW(KorBase64::Decode(bad), KorJSONException) << bad;
}
