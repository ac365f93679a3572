#pragma once

#include "platform/scene/DataAsset.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{
class Texture;

/// One rasterised glyph: its bitmap's place in the font's texture (texels from the top-left) and
/// its metrics in pixels of the size it was made at (y up from the baseline).
struct UiGlyph
{
    int texelX = 0, texelY = 0, width = 0, height = 0;
    float bearingX = 0;
    float bearingY = 0; // from the baseline up to the bitmap's top row
    float advance = 0;
};

/// A TrueType/OpenType font read with FreeType. Glyphs are rasterised on first use, per pixel size,
/// into one shared RGBA texture (white, coverage in alpha) that grows a glyph at a time. When the
/// texture is full it is cleared and Generation() grows; labels then lay their text out again.
class UiFont : public DataAsset
{
    PLATFORM_DATA_ASSET(UiFont, DataAsset)

    UiFont();
    ~UiFont() override;

    /// The font file relative to the assets folder ("Fonts/VerdaluneSans.ttf").
    std::string file;
    int faceIndex = 0;

    /// Reads aPath (as given) now; false, with a logged error, when FreeType cannot open it.
    bool Load(const std::string& aPath);
    /// Loads `file` on first use; false when it cannot be read.
    bool IsLoaded() const;
    bool HasGlyph(char32_t aCode) const;
    /// The glyph at aPixelSize, rasterised on demand; null when the font has none for aCode.
    const UiGlyph* GetGlyph(char32_t aCode, int aPixelSize) const;
    /// Extra advance between two characters, in pixels of aPixelSize (usually negative or 0).
    float Kerning(char32_t aLeft, char32_t aRight, int aPixelSize) const;
    /// Baseline-to-baseline distance and the ascender, in pixels of aPixelSize.
    float LineHeight(int aPixelSize) const;
    float Ascender(int aPixelSize) const;

    const Texture* GetTexture() const;
    /// Grows each time the texture is cleared; glyphs taken before are stale after that.
    std::uint32_t Generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    mutable bool _triedLoading = false;
};
} // namespace Platform
