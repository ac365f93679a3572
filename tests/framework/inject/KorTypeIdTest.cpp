/*
 * Checks that a type always yields the same id, that different types yield different ids, and that
 * the id carries a readable name. The name is cut out of a compiler's function signature, so the
 * cutting is also tested on fixed strings, whichever compiler builds the test.
 */
#include "framework/inject/KorTypeId.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace TypeIdFixture
{
struct Service
{
};
template <class T>
struct Box
{
};
} // namespace TypeIdFixture

TEST(KorTypeId, OneIdPerTypeWithAReadableName)
{
    using namespace TypeIdFixture;
    EXPECT_EQ(Korvane::KorTypeOf<Service>(), Korvane::KorTypeOf<Service>());
    EXPECT_NE(Korvane::KorTypeOf<Service>(), Korvane::KorTypeOf<Box<Service>>());
    EXPECT_EQ(Korvane::KorTypeOf<Service>()->name, "TypeIdFixture::Service");
    EXPECT_EQ(Korvane::KorTypeOf<Box<Service>>()->name, "TypeIdFixture::Box<TypeIdFixture::Service>");
    EXPECT_EQ(Korvane::KorTypeOf<int>()->name, "int");
}

TEST(KorTypeId, NameFromEitherCompilersSignature)
{
    // The name starts after "T = " and ends at a semicolon or at the closing bracket of the list.
    // The bracket in int[3] and the comma in std::map<int, int> belong to the name and must not
    // end it. Text without the marker comes back unchanged.
    const std::map<std::string, std::string> cases = {
        {"std::string_view Korvane::Detail::TypeSignature() [with T = Verdalune::Game; std::string_view = "
         "std::basic_string_view<char>]",
         "Verdalune::Game"},
        {"std::string_view Korvane::Detail::TypeSignature() [T = Verdalune::Game]", "Verdalune::Game"},
        {"std::string_view Korvane::Detail::TypeSignature() [T = Box<int[3]>]", "Box<int[3]>"},
        {"std::string_view Korvane::Detail::TypeSignature() [with T = Box<std::map<int, int>>; x = y]",
         "Box<std::map<int, int>>"},
        {"no marker", "no marker"},
    };
    for (const auto& [signature, name] : cases)
        EXPECT_EQ(Korvane::Detail::TypeNameFromSignature(signature), name) << signature;
}
