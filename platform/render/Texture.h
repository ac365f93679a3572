#pragma once

#include "platform/scene/DataAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
/// Pixel rectangle, x and y from the top-left texel.
struct TexelRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// An RGBA8 image with raw texel access on the CPU side. Writers mark what they changed; the
/// renderer uploads only the changed rectangle before the next draw.
class Texture : public DataAsset
{
    PLATFORM_DATA_ASSET(Texture, DataAsset)

    Texture() = default;
    Texture(int aWidth, int aHeight);
    ~Texture() override;

    /// Null with a logged error when the file is missing or not a readable image.
    static std::shared_ptr<Texture> LoadPng(const std::string& aPath);
    bool SavePng(const std::string& aPath) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Row-major RGBA8, row 0 at the top; Width() * Height() * 4 bytes.
    std::uint8_t* Pixels() { return _pixels.data(); }
    const std::uint8_t* Pixels() const { return _pixels.data(); }
    /// Texel count (the bound callers index against).
    int TexelCount() const { return _width * _height; }

    /// Grows the changed region to include aRect (clamped to the image).
    void MarkDirty(const TexelRect& aRect);
    void MarkAllDirty() { MarkDirty({0, 0, _width, _height}); }
    const TexelRect& DirtyRect() const { return _dirty; }
    void ClearDirty() { _dirty = {}; }

    bool generateMipmaps = false;
    /// Bilinear when true, nearest otherwise.
    bool linearFilter = true;
    /// Repeat when true, clamp to edge otherwise.
    bool repeat = false;

    /// The renderer's handle for this texture (0 until first uploaded). Renderer use only.
    unsigned gpuHandle = 0;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    TexelRect _dirty;
};
} // namespace Platform
