/*
 * Checks the conversion between colours and hex text in both directions: channels from 0 to 1
 * become byte pairs, and a text becomes a colour, or an empty optional when its form is wrong.
 */
#include "framework/utils/KorColor.h"

#include <gtest/gtest.h>

#include <limits>

using Korvane::KorColor;
using Platform::Color;

TEST(KorColor, ToHexRoundsAndClampsChannels)
{
    // 0.5 * 255 is 127.5, which rounds up to 128, hex 80; 0.25 * 255 is 63.75, which rounds to 64,
    // hex 40.
    EXPECT_EQ(KorColor::ToHex(Color(1, 0, 0.5f, 0.25f)), "FF0080");
    EXPECT_EQ(KorColor::ToHex(Color(1, 0, 0.5f, 0.25f), true), "FF008040");
    EXPECT_EQ(KorColor::ToHex(Color(2, -1, 0.2f)), "FF0033");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(KorColor::ToHex(Color(nan, 1, nan, nan), true), "00FF0000") << "a NaN channel reads as 0";
}

TEST(KorColor, ToColorReadsWithOrWithoutHash)
{
    for (const char* text : {"FF8000", "#ff8000", "#Ff8000FF"})
    {
        const std::optional<Color> color = KorColor::ToColor(text);
        ASSERT_TRUE(color.has_value()) << text;
        EXPECT_EQ(*color, Color(1, 128 / 255.0f, 0, 1)) << text;
    }
    EXPECT_FLOAT_EQ(KorColor::ToColor("00000080")->a, 128 / 255.0f);
    for (const char* text : {"", "#", "FF80", "FF80001", "GG0000", "#FF 000", "##FF0000"})
        EXPECT_EQ(KorColor::ToColor(text), std::nullopt) << text;
}

TEST(KorColor, HexRoundTripsEveryByte)
{
    for (int value = 0; value < 256; ++value)
    {
        const float channel = value / 255.0f;
        // 255 is odd, so green's byte differs from that of red and blue at every step, and a swap
        // of channels would show.
        const Color color(channel, (255 - value) / 255.0f, channel);
        EXPECT_EQ(KorColor::ToColor(KorColor::ToHex(color)), color) << value;
    }
}
