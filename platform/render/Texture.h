#pragma once

#include "platform/scene/DataAsset.h"

#include <cstdint>
#include <memory>
#include <optional>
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
/// renderer uploads only the changed rectangle before the next draw. Texture coordinate v runs
/// with the row index: v = 0 samples row 0, so a mask written at row py = v × height is sampled
/// back at v.
class Texture : public DataAsset
{
    PLATFORM_DATA_ASSET(Texture, DataAsset)

    Texture() = default;
    /// Opaque black texels (alpha 255); sizes below 1 make an empty texture.
    Texture(int aWidth, int aHeight);
    /// Copies texels and settings but not the GPU side: the copy uploads itself in full.
    Texture(const Texture& aOther);
    Texture& operator=(const Texture& aOther);
    ~Texture() override;

    /// Null with a logged error when the file is missing or not a readable image.
    static std::shared_ptr<Texture> LoadPng(const std::string& aPath);
    bool SavePng(const std::string& aPath) const;

    enum class ImageFormat
    {
        Png,
        Jpeg
    };
    /// The format a file name asks for by its extension (.png, .jpg, .jpeg in any case), or none.
    static std::optional<ImageFormat> FormatOf(const std::string& aPath);
    /// Writes the image in the format of aPath's extension; false, with the path and the reason
    /// logged, for another extension or a file that can't be written.
    bool Save(const std::string& aPath) const;
    bool Save(const std::string& aPath, ImageFormat aFormat) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Row-major RGBA8, row 0 at the top; Width() * Height() * 4 bytes.
    std::uint8_t* Pixels() { return _pixels.data(); }
    const std::uint8_t* Pixels() const { return _pixels.data(); }
    /// Texel count (the bound callers index against).
    int TexelCount() const { return _width * _height; }

    /// Writes one texel (ignored outside the image) and marks it changed.
    void SetPixel(int aX, int aY, std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA = 255);
    /// Sets every texel and marks the whole image changed.
    void Fill(std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA = 255);

    /// Grows the changed region to include aRect (clamped to the image).
    void MarkDirty(const TexelRect& aRect);
    void MarkAllDirty() { MarkDirty({0, 0, _width, _height}); }
    const TexelRect& DirtyRect() const { return _dirty; }
    /// The renderer calls this once it has uploaded the changed rectangle; the texels themselves
    /// are not touched, hence const (textures are shared as const assets).
    void ClearDirty() const { _dirty = {}; }

    bool generateMipmaps = false;
    /// Bilinear when true, nearest otherwise.
    bool linearFilter = true;
    /// Repeat when true, clamp to edge otherwise.
    bool repeat = false;

    /// The renderer's handle for this texture (0 until first uploaded) and the id of the renderer
    /// that owns it. Renderer use only; a texture seen by another renderer uploads itself anew.
    mutable unsigned gpuHandle = 0;
    mutable unsigned gpuOwner = 0;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    mutable TexelRect _dirty;
};
} // namespace Platform
