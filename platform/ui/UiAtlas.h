#pragma once

#include "platform/scene/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class Texture;

/// One picture of an atlas, in texels from the image's top-left corner. The borders are the
/// nine-slice margins in texels (they stay unscaled when the sprite is sliced).
struct UiSpriteData
{
    PLATFORM_STRUCT(UiSpriteData)

    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
};

/// A sprite sheet: one image and its table of named pictures. Loaded from a data asset whose
/// `texture` names the PNG file under the asset root.
class UiAtlas : public DataAsset
{
    PLATFORM_DATA_ASSET(UiAtlas, DataAsset)

    UiAtlas();
    ~UiAtlas() override;

    /// The image file, relative to the assets folder ("UI/Atlas.png").
    std::string texture;
    std::vector<UiSpriteData> sprites;

    /// The sprite of that name, or null.
    const UiSpriteData* Find(const std::string& aName) const;
    /// The image, read on first use; null (with one logged error) when it cannot be read.
    const Texture* GetTexture() const;
    /// Uses an image made in code instead of the file (tests, generated atlases).
    void SetTexture(std::shared_ptr<Texture> aTexture);

private:
    mutable std::shared_ptr<Texture> _texture;
    mutable bool _triedLoading = false;
};
} // namespace Platform
