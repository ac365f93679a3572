/*
 * Turns font outlines into texels on demand and remembers where each one went. Queries go through
 * IsLoaded, which reads the font file on first use; GetGlyph then tries the cached glyphs, the
 * known failures and last Rasterize, which reserves a spot in the texture and copies the coverage
 * there. All sizes share one FreeType face, so a size must be set before a glyph or metric is
 * read. A full texture drops every cached glyph and raises the generation, which is how callers
 * learn that their glyph pointers and texel positions are dead.
 */
#include "platform/ui/UiFont.h"

#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <unordered_map>

PLATFORM_DEFINE_TYPE(Platform::UiFont, "UiFont", PLATFORM_FIELD(file), PLATFORM_FIELD(faceIndex))

namespace Platform
{
namespace
{
constexpr int kTextureSize = 1024;
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;

std::uint64_t Key(char32_t aCode, int aSize)
{
    // The size fills the upper 32 bits and the character the lower, so pairs cannot collide: 'A'
    // (65) at size 2 gives 2 * 2^32 + 65.
    return (static_cast<std::uint64_t>(aSize) << 32) | static_cast<std::uint64_t>(aCode);
}
} // namespace

struct UiFont::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // 0 means no size is set yet; SetSize clamps to at least 1, so its first call does reach
    // FreeType.
    int currentSize = 0;
    std::shared_ptr<Texture> texture;
    std::unordered_map<std::uint64_t, UiGlyph> glyphs;
    // Keys that failed once, so they are not tried again. ClearTexture keeps them; only a new Impl
    // starts empty.
    std::unordered_map<std::uint64_t, bool> missing;
    // Shelf packing: glyphs go left to right along a row as tall as its tallest glyph.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint32_t generation = 0;

    ~Impl()
    {
        // The face goes first: FT_Done_FreeType also destroys the library's faces, so the other
        // order would release it twice. Either can be null after a load that failed part way.
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    bool SetSize(int aSize)
    {
        aSize = std::clamp(aSize, 1, kMaxPixelSize);
        if (aSize == currentSize)
            return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(aSize)) != 0)
            return false;
        // Stored only after success, so a failed size is tried again rather than taken as active.
        currentSize = aSize;
        return true;
    }

    /// Renders aCode at aPixelSize into the texture and keeps it under aKey; null when the font
    /// has no such glyph or it does not fit.
    const UiGlyph* Rasterize(char32_t aCode, int aPixelSize, std::uint64_t aKey)
    {
        const FT_UInt index = FT_Get_Char_Index(face, aCode);
        // Index 0 is FreeType's "no such glyph". The size must be set before loading, since the
        // bitmap is rendered at the face's active size.
        if (index == 0 || !SetSize(aPixelSize) || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        {
            missing[aKey] = true;
            return nullptr;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        UiGlyph glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.bearingX = static_cast<float>(slot->bitmap_left);
        glyph.bearingY = static_cast<float>(slot->bitmap_top);
        // FreeType advances are in 1/64 pixel: 640 becomes 10.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;

        // A space has no bitmap and takes no texture room, but is still cached for its advance.
        if (glyph.width > 0 && glyph.height > 0)
        {
            int x = 0, y = 0;
            if (!Reserve(glyph.width, glyph.height, x, y))
            {
                // Full: start over. Labels see the new generation and ask again.
                ClearTexture();
                // The texture is empty now, so a second failure means the glyph itself is too big.
                if (!Reserve(glyph.width, glyph.height, x, y))
                {
                    missing[aKey] = true;
                    return nullptr;
                }
            }
            glyph.texelX = x;
            glyph.texelY = y;
            std::uint8_t* pixels = texture->Pixels();
            for (int row = 0; row < glyph.height; ++row)
            {
                // Rows lie pitch bytes apart, which may differ from the width.
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (int col = 0; col < glyph.width; ++col)
                    pixels[((y + row) * kTextureSize + x + col) * 4 + 3] = src[col];
            }
            texture->MarkDirty({x, y, glyph.width, glyph.height});
        }
        // Map elements stay in place when others are added, so the pointer holds until the glyphs
        // are cleared or the Impl is replaced.
        return &glyphs.emplace(aKey, glyph).first->second;
    }

    void ClearTexture()
    {
        std::uint8_t* p = texture->Pixels();
        // White with no coverage, so bilinear filtering at glyph edges does not darken them.
        for (int i = 0; i < texture->TexelCount(); ++i)
        {
            p[i * 4 + 0] = p[i * 4 + 1] = p[i * 4 + 2] = 255;
            p[i * 4 + 3] = 0;
        }
        texture->MarkAllDirty();
        // Ends the life of every UiGlyph pointer handed out so far.
        glyphs.clear();
        shelfX = shelfY = shelfHeight = 0;
        ++generation;
    }

    bool Reserve(int aWidth, int aHeight, int& aX, int& aY)
    {
        // The padding keeps a free texel right of and below each glyph, so filtering does not pick
        // up its neighbour.
        const int w = aWidth + kPadding, h = aHeight + kPadding;
        if (w > kTextureSize || h > kTextureSize)
            return false;
        // With shelfX at 1000, a padded width of 31 would reach 1031, so a new row starts below
        // the tallest glyph of this one.
        if (shelfX + w > kTextureSize)
        {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h > kTextureSize)
            return false;
        aX = shelfX;
        aY = shelfY;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

// Starts with an empty Impl, so _impl can be used without a null check before any load.
UiFont::UiFont() : _impl(std::make_unique<Impl>()) {}
UiFont::~UiFont() = default;

bool UiFont::Load(const std::string& aPath)
{
    // Set before anything can fail, so IsLoaded does not retry and log the same error on each
    // call.
    _triedLoading = true;
    // Built on the side and swapped in at the end: after a failure the previous font stays in use.
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0)
    {
        EngineLog::Error("UiFont: FreeType could not start");
        return false;
    }
    if (FT_New_Face(impl->library, aPath.c_str(), faceIndex, &impl->face) != 0)
    {
        EngineLog::Error("UiFont '" + name + "': cannot open font file '" + aPath + "'");
        return false;
    }
    impl->texture = std::make_shared<Texture>(kTextureSize, kTextureSize);
    impl->texture->linearFilter = true;
    // Carries the count over, and ClearTexture adds one: a font at 3 reloads as 4. Starting from 0
    // could repeat a number that a label already holds and hide the change.
    impl->generation = _impl->generation;
    impl->ClearTexture();
    _impl = std::move(impl);
    return true;
}

bool UiFont::IsLoaded() const
{
    if (_impl->face == nullptr && !_triedLoading)
    {
        if (file.empty())
        {
            _triedLoading = true;
            EngineLog::Error("UiFont '" + name + "': no font file is set");
        }
        else
            const_cast<UiFont*>(this)->Load((Assets::Root() / file).string());
    }
    return _impl->face != nullptr;
}

bool UiFont::HasGlyph(char32_t aCode) const
{
    return IsLoaded() && FT_Get_Char_Index(_impl->face, aCode) != 0;
}

const UiGlyph* UiFont::GetGlyph(char32_t aCode, int aPixelSize) const
{
    if (!IsLoaded())
        return nullptr;
    Impl& impl = *_impl;
    // Clamped before the key is made, so every size above 512 shares the glyphs of 512.
    aPixelSize = std::clamp(aPixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = Key(aCode, aPixelSize);
    if (auto it = impl.glyphs.find(key); it != impl.glyphs.end())
        return &it->second;
    if (impl.missing.count(key) != 0)
        return nullptr;

    // Counters and timers show new digits in the middle of play: the first digit asked for at a
    // size brings the other nine, so a number that changes rasterises nothing later.
    if (aCode >= U'0' && aCode <= U'9')
        for (char32_t digit = U'0'; digit <= U'9'; ++digit)
            if (const std::uint64_t other = Key(digit, aPixelSize);
                digit != aCode && impl.glyphs.count(other) == 0 && impl.missing.count(other) == 0)
                impl.Rasterize(digit, aPixelSize, other);
    // The requested glyph comes last: if one of the other digits clears the texture, the pointer
    // returned here is still fresh.
    return impl.Rasterize(aCode, aPixelSize, key);
}

float UiFont::Kerning(char32_t aLeft, char32_t aRight, int aPixelSize) const
{
    if (!IsLoaded() || !FT_HAS_KERNING(_impl->face) || !_impl->SetSize(aPixelSize))
        return 0;
    FT_Vector delta{0, 0};
    const FT_UInt left = FT_Get_Char_Index(_impl->face, aLeft);
    const FT_UInt right = FT_Get_Char_Index(_impl->face, aRight);
    if (left == 0 || right == 0 || FT_Get_Kerning(_impl->face, left, right, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    // Kerning is in 1/64 pixel as well: -128 moves the right character 2 pixels closer.
    return static_cast<float>(delta.x) / 64.0f;
}

float UiFont::LineHeight(int aPixelSize) const
{
    // SetSize clamps, so above 512 this is the line height of size 512. Without a usable font the
    // requested size stands in.
    if (!IsLoaded() || !_impl->SetSize(aPixelSize))
        return static_cast<float>(aPixelSize);
    return static_cast<float>(_impl->face->size->metrics.height) / 64.0f;
}

float UiFont::Ascender(int aPixelSize) const
{
    if (!IsLoaded() || !_impl->SetSize(aPixelSize))
        return static_cast<float>(aPixelSize);
    return static_cast<float>(_impl->face->size->metrics.ascender) / 64.0f;
}

const Texture* UiFont::GetTexture() const
{
    return IsLoaded() ? _impl->texture.get() : nullptr;
}

std::uint32_t UiFont::Generation() const
{
    // Does not trigger loading: it is 0 until the first successful Load, which makes it 1.
    return _impl->generation;
}
} // namespace Platform
