/*
 * Looks up an atlas's named sprites and supplies its image, which GetTexture loads from the PNG
 * file on first use unless SetTexture has already supplied one.
 */
#include "platform/ui/UiAtlas.h"

#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Texture.h"

PLATFORM_DEFINE_TYPE(Platform::UiSpriteData, "UiSpriteData", PLATFORM_FIELD(name), PLATFORM_FIELD(x),
                     PLATFORM_FIELD(y), PLATFORM_FIELD(width).Min(0), PLATFORM_FIELD(height).Min(0),
                     PLATFORM_FIELD(borderLeft), PLATFORM_FIELD(borderBottom), PLATFORM_FIELD(borderRight),
                     PLATFORM_FIELD(borderTop))

PLATFORM_DEFINE_TYPE(Platform::UiAtlas, "UiAtlas", PLATFORM_FIELD(texture), PLATFORM_FIELD(sprites))

namespace Platform
{
UiAtlas::UiAtlas() = default;
UiAtlas::~UiAtlas() = default;

// A linear scan in which the first of two equally named sprites wins. The result points into the
// sprites vector, so it must not be kept across changes to that vector.
const UiSpriteData* UiAtlas::Find(const std::string& aName) const
{
    for (const UiSpriteData& sprite : sprites)
        if (sprite.name == aName)
            return &sprite;
    return nullptr;
}

const Texture* UiAtlas::GetTexture() const
{
    if (_texture == nullptr && !_triedLoading)
    {
        // Set before the attempt, so a missing or unreadable file is tried once and not again on
        // each call.
        _triedLoading = true;
        if (texture.empty())
            EngineLog::Error("UiAtlas '" + name + "': no texture file is set");
        else
            _texture = Texture::LoadPng((Assets::Root() / texture).string());
    }
    return _texture.get();
}

void UiAtlas::SetTexture(std::shared_ptr<Texture> aTexture)
{
    _texture = std::move(aTexture);
    // Counts as loaded even when aTexture is null, so the file is not read afterwards.
    _triedLoading = true;
}
} // namespace Platform
