/*
 * Checks a texture's pixels in memory, four bytes per texel and row after row, together with the
 * dirty rectangle that covers the texels changed since the last ClearDirty. Other tests cover PNG
 * files, copying and bad input, where the result is an empty texture, null or false and the error
 * is read back through LogCapture. A new texture is wholly dirty, so tests that watch a single
 * change clear it first.
 */
#include "platform/render/Texture.h"
#include "common/LogCapture.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
bool Same(const TexelRect& aA, const TexelRect& aB)
{
    return aA.x == aB.x && aA.y == aB.y && aA.width == aB.width && aA.height == aB.height;
}
} // namespace

TEST(Texture, StartsOpaqueBlackAndWhollyDirty)
{
    Texture texture(8, 4);
    EXPECT_EQ(texture.TexelCount(), 32);
    EXPECT_TRUE(Same(texture.DirtyRect(), {0, 0, 8, 4}));
    // Texel i starts at byte i * 4, and its alpha is the fourth byte, at i * 4 + 3.
    for (int i = 0; i < texture.TexelCount(); ++i)
    {
        EXPECT_EQ(texture.Pixels()[i * 4], 0);
        EXPECT_EQ(texture.Pixels()[i * 4 + 3], 255);
    }
}

TEST(Texture, DirtyRectGrowsToCoverEveryChangeWithinTheImage)
{
    struct Case
    {
        const char* name;
        std::vector<TexelRect> marks;
        TexelRect expected;
    };
    // Right and bottom edges are exclusive. The two blocks span x 2 to 4 and 10 to 14, y 2 to 4
    // and 20 to 21, so their union runs from 2 to 14 and 2 to 21: 12 by 19. The clamped block
    // spans x -5 to 5 and y 60 to 70, which leaves 0 to 5 and 60 to 64: 5 by 4.
    const Case cases[] = {
        {"one block", {{4, 5, 16, 16}}, {4, 5, 16, 16}},
        {"two blocks make their union", {{2, 2, 2, 2}, {10, 20, 4, 1}}, {2, 2, 12, 19}},
        {"clamped to the image", {{-5, 60, 10, 10}}, {0, 60, 5, 4}},
        {"outside changes nothing", {{64, 0, 4, 4}, {0, -10, 3, 10}}, {0, 0, 0, 0}},
        {"empty sizes change nothing", {{3, 3, 0, 5}, {3, 3, -2, 5}, {8, 8, 1, 1}}, {8, 8, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture texture(64, 64);
        // Otherwise the rectangle would already be the full 64 by 64 and no mark could be seen.
        texture.ClearDirty();
        for (const TexelRect& mark : c.marks)
            texture.MarkDirty(mark);
        // For an empty result only the emptiness counts, not the position the rectangle reports.
        if (c.expected.IsEmpty())
            EXPECT_TRUE(texture.DirtyRect().IsEmpty());
        else
            EXPECT_TRUE(Same(texture.DirtyRect(), c.expected))
                << texture.DirtyRect().x << "," << texture.DirtyRect().y << " " << texture.DirtyRect().width
                << "x" << texture.DirtyRect().height;
    }
}

TEST(Texture, SetPixelWritesOneTexelAndMarksIt)
{
    Texture texture(16, 16);
    texture.ClearDirty();
    texture.SetPixel(3, 7, 10, 20, 30, 40);
    texture.SetPixel(16, 0, 1, 1, 1); // outside: ignored
    // Row 7, column 3 is texel 7 * 16 + 3 = 115, so its bytes start at 460.
    const std::uint8_t* texel = texture.Pixels() + (7 * 16 + 3) * 4;
    EXPECT_EQ(texel[0], 10);
    EXPECT_EQ(texel[1], 20);
    EXPECT_EQ(texel[2], 30);
    EXPECT_EQ(texel[3], 40);
    EXPECT_TRUE(Same(texture.DirtyRect(), {3, 7, 1, 1}));
}

TEST(Texture, BadSizesMakeAnEmptyTextureWithAnError)
{
    LogCapture log(LogCapture::Keep::Errors);
    Texture negative(-4, 8);
    // This would be 10,000,000,000 texels, more than a 32-bit int can count.
    Texture huge(100000, 100000);
    EXPECT_EQ(negative.TexelCount(), 0);
    EXPECT_EQ(huge.TexelCount(), 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("100000 x 100000"), std::string::npos) << log[1];
}

TEST(Texture, PngRoundTrip)
{
    const auto path = std::filesystem::temp_directory_path() / "verdalune_texture_test.png";
    Texture texture(5, 3);
    texture.SetPixel(0, 0, 255, 0, 0);
    // The two coloured texels sit in opposite corners, and the alpha of 128 shows that
    // transparency survives the file too.
    texture.SetPixel(4, 2, 0, 0, 255, 128);
    ASSERT_TRUE(texture.SavePng(path.string()));
    auto loaded = Texture::LoadPng(path.string());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Width(), 5);
    ASSERT_EQ(loaded->Height(), 3);
    // 5 * 3 texels of four bytes make 60 bytes; PNG is lossless, so they must match exactly.
    EXPECT_EQ(std::vector<std::uint8_t>(loaded->Pixels(), loaded->Pixels() + 60),
              std::vector<std::uint8_t>(texture.Pixels(), texture.Pixels() + 60));
    std::filesystem::remove(path);
}

TEST(Texture, MissingOrBrokenFilesGiveNullAndNameThePath)
{
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_EQ(Texture::LoadPng("/nonexistent/verdalune.png"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("/nonexistent/verdalune.png"), std::string::npos);

    const auto path = std::filesystem::temp_directory_path() / "verdalune_not_a_png.png";
    {
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not an image", file);
        std::fclose(file);
    }
    EXPECT_EQ(Texture::LoadPng(path.string()), nullptr);
    EXPECT_EQ(log.size(), 2u);
    std::filesystem::remove(path);

    // A default-made texture cannot be saved: the call returns false and logs the third error.
    EXPECT_FALSE(Texture().SavePng(path.string()));
    EXPECT_EQ(log.size(), 3u);
}

TEST(Texture, CopiesDoNotShareTheGpuSide)
{
    Texture original(4, 4);
    original.ClearDirty();
    original.gpuHandle = 7;
    original.gpuOwner = 1;
    Texture copy(original);
    EXPECT_EQ(copy.gpuHandle, 0u);
    EXPECT_EQ(copy.gpuOwner, 0u);
    // The copy is wholly dirty although the original was clean: it has no GPU texture of its own
    // yet, so all of its texels still have to be uploaded.
    EXPECT_TRUE(Same(copy.DirtyRect(), {0, 0, 4, 4}));
    original.gpuHandle = 0; // not a real GL name: nothing to release
    original.gpuOwner = 0;
}
