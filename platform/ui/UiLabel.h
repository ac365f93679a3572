#pragma once

#include "platform/ui/UiWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
class UiFont;

enum class UiTextAlignment
{
    Left,
    Center,
    Right
};

enum class UiVerticalAlignment
{
    Top,
    Middle,
    Bottom
};

enum class UiLabelEffect
{
    None,
    /// One copy behind the text, offset by effectDistance (x right, y down).
    Shadow,
    /// Eight copies around the text at effectDistance.
    Outline
};

enum class UiLabelOverflow
{
    /// Text larger than the rectangle is scaled down to fit; smaller text keeps its size.
    ShrinkContent,
    /// Text keeps its size and may reach past the rectangle.
    ClampContent,
    /// The rectangle takes the size of the text.
    ResizeFreely
};
} // namespace Platform

PLATFORM_ENUM(Platform::UiTextAlignment, "UiTextAlignment", {"Left", 0}, {"Center", 1}, {"Right", 2})
PLATFORM_ENUM(Platform::UiVerticalAlignment, "UiVerticalAlignment", {"Top", 0}, {"Middle", 1}, {"Bottom", 2})
PLATFORM_ENUM(Platform::UiLabelEffect, "UiLabelEffect", {"None", 0}, {"Shadow", 1}, {"Outline", 2})
PLATFORM_ENUM(Platform::UiLabelOverflow, "UiLabelOverflow", {"ShrinkContent", 0}, {"ClampContent", 1},
              {"ResizeFreely", 2})

namespace Platform
{
/// A widget that prints UTF-8 text with a font, tinted by its colour, lines split at '\n'.
/// The font size is in UI units; glyphs are rasterised at that size. Characters the font lacks
/// print as '?' (or not at all when the font has no '?' either).
class UiLabel : public UiWidget
{
    PLATFORM_COMPONENT(UiLabel, UiWidget)

    const UiFont* font = nullptr;
    std::string text;
    int fontSize = 40;
    UiTextAlignment alignment = UiTextAlignment::Center;
    UiVerticalAlignment verticalAlignment = UiVerticalAlignment::Middle;
    UiLabelEffect effect = UiLabelEffect::None;
    Color effectColor = Color::Black();
    Vector2 effectDistance{2, 2};
    /// Extra space between lines, in UI units.
    float spacingY = 0;
    UiLabelOverflow overflow = UiLabelOverflow::ShrinkContent;

    /// One printed glyph: where it lands in local space and where its bitmap is in the font texture.
    struct PlacedGlyph
    {
        char32_t code = 0;
        UiRect rect;
        int texelX = 0, texelY = 0, texelWidth = 0, texelHeight = 0;
    };

    /// The glyphs as laid out now (characters without a bitmap, like spaces, print none).
    const std::vector<PlacedGlyph>& Glyphs() const;
    /// The text's size in UI units at fontSize, before any shrinking.
    Vector2 PrintedSize() const;
    /// The scale the text is drawn with (below 1 when ShrinkContent had to shrink it).
    float PrintScale() const;

    void OnLayout() override;
    void Fill(UiGeometry& aOut, float aAlpha) const override;

private:
    /// Pixels per em to rasterise at: the font size as it lands on the screen.
    int RasterSize() const;
    void EnsureLayout() const;
    void LayOut() const;

    struct LayoutKey
    {
        const UiFont* font = nullptr;
        std::uint32_t generation = 0;
        std::string text;
        int fontSize = 0;
        int rasterSize = 0;
        UiTextAlignment alignment{};
        UiVerticalAlignment verticalAlignment{};
        UiLabelOverflow overflow{};
        float spacingY = 0, width = 0, height = 0;
        Vector2 pivot{0};
        bool operator==(const LayoutKey&) const = default;
    };

    mutable bool _hasLayout = false;
    mutable LayoutKey _key;
    mutable LayoutKey _probe;
    mutable std::vector<float> _lineWidths;
    mutable std::vector<std::size_t> _lineStarts;
    mutable std::vector<PlacedGlyph> _glyphs;
    mutable Vector2 _printedSize{0};
    mutable float _scale = 1;
};
} // namespace Platform
