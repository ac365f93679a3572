#pragma once

#include "platform/ui/UiWidget.h"

#include <string>

namespace Platform
{
class UiAtlas;
struct UiSpriteData;

enum class UiSpriteType
{
    /// The picture stretched over the rectangle.
    Simple,
    /// Nine-sliced: the corners keep their size, edges and centre stretch.
    Sliced,
    /// Only the fillAmount share of the picture is drawn, along fillDirection.
    Filled
};

enum class UiFillDirection
{
    Horizontal, // from the left (invert: from the right)
    Vertical,   // from the bottom (invert: from the top)
    Radial360   // clockwise from twelve o'clock (invert: counter-clockwise)
};
} // namespace Platform

PLATFORM_ENUM(Platform::UiSpriteType, "UiSpriteType", {"Simple", 0}, {"Sliced", 1}, {"Filled", 2})
PLATFORM_ENUM(Platform::UiFillDirection, "UiFillDirection", {"Horizontal", 0}, {"Vertical", 1},
              {"Radial360", 2})

namespace Platform
{
/// A widget that draws one picture of an atlas, tinted by its colour. Without an atlas it draws
/// its rectangle in flat colour (curtains, dimming layers).
class UiSprite : public UiWidget
{
    PLATFORM_COMPONENT(UiSprite, UiWidget)

    const UiAtlas* atlas = nullptr;
    std::string spriteName;
    UiSpriteType type = UiSpriteType::Simple;
    UiFillDirection fillDirection = UiFillDirection::Horizontal;
    /// 0..1; values outside are clamped.
    float fillAmount = 1;
    bool invert = false;
    /// Sliced only: draw the middle cell.
    bool fillCenter = true;

    /// The picture in use, or null.
    const UiSpriteData* Sprite() const;
    /// Sets the width and height to the picture's size in texels.
    void MakePixelPerfect();

    void Fill(UiGeometry& aOut, float aAlpha) const override;

private:
    void FillSliced(UiGeometry& aOut, const UiRect& aRect, const UiSpriteData& aSprite, const UiRect& aUv,
                    const Color& aColor, const Texture* aTexture) const;
    void FillFilled(UiGeometry& aOut, const UiRect& aRect, const UiRect& aUv, const Color& aColor,
                    const Texture* aTexture) const;

    mutable std::string _warnedName;
};
} // namespace Platform
