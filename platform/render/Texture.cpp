/*
 * Holds RGBA8 images in CPU memory and tracks which part of them the GPU has yet to receive.
 * Constructors, assignment, SetPixel and Fill all report their changes through MarkDirty, which
 * grows a single bounding rectangle until ClearDirty empties it. Code that writes through Pixels()
 * has to call MarkDirty itself, or its changes may not be uploaded. Files come in and go out
 * through stb. A GPU handle belongs to one Texture object, which queues it with GpuResources when
 * it is destroyed or assigned over.
 */
#include "platform/render/Texture.h"

#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/render/GpuResources.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

PLATFORM_DEFINE_TYPE(Platform::Texture, "Texture", PLATFORM_FIELD(generateMipmaps),
                     PLATFORM_FIELD(linearFilter), PLATFORM_FIELD(repeat))

namespace Platform
{
namespace
{
// Good enough for screenshots that people look at; they are not compared texel by texel.
constexpr int kJpegQuality = 92;
// Larger images would not fit a GL texture anywhere we run, and their byte size could overflow.
constexpr int kMaxSide = 16384;

// At the limit an image takes 16384 * 16384 * 4 = 1,073,741,824 bytes, which still fits a 32-bit
// int, and so does the texel count.
bool ValidSize(int aWidth, int aHeight)
{
    return aWidth > 0 && aHeight > 0 && aWidth <= kMaxSide && aHeight <= kMaxSide;
}

// Textures load by resource path like every asset: "Textures/leaf" is Textures/leaf.png.
[[maybe_unused]] const bool pngLoaderRegistered = []
{
    // Runs during static initialisation, before main; the bool exists to give the lambda a place
    // to run. A failed load passes its null on to the caller.
    Assets::RegisterLoader(
        ".png",
        [](const std::filesystem::path& aFile, const std::string& aResourcePath) -> std::shared_ptr<DataAsset>
        {
            std::shared_ptr<Texture> texture = Texture::LoadPng(aFile.string());
            if (texture != nullptr)
                texture->name = aResourcePath;
            return texture;
        });
    return true;
}();
} // namespace

// One bad side empties both, so 100 x 0 becomes 0 x 0 and the size always agrees with the texel
// buffer.
Texture::Texture(int aWidth, int aHeight)
    : _width(ValidSize(aWidth, aHeight) ? aWidth : 0), _height(ValidSize(aWidth, aHeight) ? aHeight : 0)
{
    // Asking for 0 x 0 is a plain empty texture and logs nothing.
    if (_width == 0 && (aWidth != 0 || aHeight != 0))
        EngineLog::Error("Texture: size " + std::to_string(aWidth) + " x " + std::to_string(aHeight) +
                         " is not between 1 and " + std::to_string(kMaxSide) +
                         " per side; the texture is empty");
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    // Starts at byte 3, the first alpha, and steps from texel to texel.
    for (std::size_t i = 3; i < _pixels.size(); i += 4)
        _pixels[i] = 255;
    MarkAllDirty();
}

// The GPU handle and owner are left at their defaults of 0. Copying them would make two
// destructors queue the same GL texture.
Texture::Texture(const Texture& aOther)
    : DataAsset(aOther), generateMipmaps(aOther.generateMipmaps), linearFilter(aOther.linearFilter),
      repeat(aOther.repeat), _width(aOther._width), _height(aOther._height), _pixels(aOther._pixels)
{
    MarkAllDirty();
}

Texture& Texture::operator=(const Texture& aOther)
{
    // Without this check, self-assignment would give up a valid GPU texture just to upload the
    // same texels again.
    if (this == &aOther)
        return *this;
    // Has to come before the handle is zeroed, or the old GL texture would be lost without being
    // released.
    GpuResources::Queue(GpuResources::Kind::Texture, gpuOwner, gpuHandle);
    gpuHandle = 0;
    gpuOwner = 0;
    DataAsset::operator=(aOther);
    generateMipmaps = aOther.generateMipmaps;
    linearFilter = aOther.linearFilter;
    repeat = aOther.repeat;
    _width = aOther._width;
    _height = aOther._height;
    _pixels = aOther._pixels;
    // The old rectangle belongs to the old size and MarkDirty would merge with it: after a 64 x 64
    // image takes over a 16 x 16 one, the region would still span 64 x 64 and reach past the
    // texels.
    _dirty = {};
    MarkAllDirty();
    return *this;
}

// Deleting a GL texture needs a current context, which a destructor can't count on, so the handle
// is queued.
Texture::~Texture()
{
    GpuResources::Queue(GpuResources::Kind::Texture, gpuOwner, gpuHandle);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& aPath)
{
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb convert to RGBA whatever the file holds; channels receives the file's own
    // count and is not used.
    stbi_uc* data = stbi_load(aPath.c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
    {
        EngineLog::Error("Texture::LoadPng: cannot read '" + aPath + "': " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    std::memcpy(texture->Pixels(), data,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return texture;
}

// Writes PNG data whatever extension aPath has.
bool Texture::SavePng(const std::string& aPath) const
{
    return Save(aPath, ImageFormat::Png);
}

// Only the last extension counts, and a file called just ".png" has none. The lambda takes
// unsigned char because std::tolower is undefined for negative values, which bytes outside ASCII
// can be in a plain char.
std::optional<Texture::ImageFormat> Texture::FormatOf(const std::string& aPath)
{
    std::string extension = std::filesystem::path(aPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    if (extension == ".png")
        return ImageFormat::Png;
    if (extension == ".jpg" || extension == ".jpeg")
        return ImageFormat::Jpeg;
    return std::nullopt;
}

bool Texture::Save(const std::string& aPath) const
{
    const std::optional<ImageFormat> format = FormatOf(aPath);
    if (!format)
    {
        EngineLog::Error("Texture::Save: cannot write '" + aPath +
                         "': only .png, .jpg and .jpeg files can be written");
        return false;
    }
    return Save(aPath, *format);
}

bool Texture::Save(const std::string& aPath, ImageFormat aFormat) const
{
    if (_width <= 0 || _height <= 0)
    {
        EngineLog::Error("Texture::Save: cannot write '" + aPath + "': the texture is empty");
        return false;
    }
    // stb opens the file with fopen, so errno says why it could not.
    errno = 0;
    // Rows are packed, so the PNG stride is _width * 4. JPEG has no alpha, so that channel is
    // dropped.
    const int written = aFormat == ImageFormat::Png
                            ? stbi_write_png(aPath.c_str(), _width, _height, 4, _pixels.data(), _width * 4)
                            : stbi_write_jpg(aPath.c_str(), _width, _height, 4, _pixels.data(), kJpegQuality);
    if (written == 0)
    {
        // errno is still 0 when the writer failed without a system error, hence the general text.
        const std::string reason = errno != 0 ? std::strerror(errno) : std::string("the image writer failed");
        EngineLog::Error("Texture::Save: cannot write '" + aPath + "': " + reason);
        return false;
    }
    return true;
}

void Texture::SetPixel(int aX, int aY, std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA)
{
    if (aX < 0 || aY < 0 || aX >= _width || aY >= _height)
        return;
    // In an image 10 wide, (3, 2) is texel 2 * 10 + 3 = 23 and starts at byte 92.
    std::uint8_t* texel = &_pixels[(static_cast<std::size_t>(aY) * static_cast<std::size_t>(_width) +
                                    static_cast<std::size_t>(aX)) *
                                   4];
    texel[0] = aR;
    texel[1] = aG;
    texel[2] = aB;
    texel[3] = aA;
    MarkDirty({aX, aY, 1, 1});
}

void Texture::Fill(std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA)
{
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
    {
        _pixels[i] = aR;
        _pixels[i + 1] = aG;
        _pixels[i + 2] = aB;
        _pixels[i + 3] = aA;
    }
    MarkAllDirty();
}

// Two distant changes cost everything between them: marking (0, 0) and (9, 9) gives a 10 x 10
// region.
void Texture::MarkDirty(const TexelRect& aRect)
{
    const int x0 = std::max(aRect.x, 0);
    const int y0 = std::max(aRect.y, 0);
    // The far edge uses the unclamped x, so a rectangle 5 wide at x = -2 keeps the 3 columns
    // inside the image. Negative sizes count as 0.
    const int x1 = std::min(aRect.x + std::max(aRect.width, 0), _width);
    const int y1 = std::min(aRect.y + std::max(aRect.height, 0), _height);
    if (x1 <= x0 || y1 <= y0)
        return;
    // An empty region must be replaced, not merged: its corner is (0, 0), so marking (5, 5) alone
    // would grow it to 6 x 6.
    if (_dirty.IsEmpty())
    {
        _dirty = {x0, y0, x1 - x0, y1 - y0};
        return;
    }
    const int ux0 = std::min(_dirty.x, x0);
    const int uy0 = std::min(_dirty.y, y0);
    const int ux1 = std::max(_dirty.x + _dirty.width, x1);
    const int uy1 = std::max(_dirty.y + _dirty.height, y1);
    _dirty = {ux0, uy0, ux1 - ux0, uy1 - uy0};
}
} // namespace Platform
