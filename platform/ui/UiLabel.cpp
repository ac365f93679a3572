/*
 * Lays text out into positioned glyph rectangles and emits them as quads. Every reader first calls
 * EnsureLayout, which compares a key of the layout's inputs with the last one and calls LayOut
 * only when they differ. LayOut first places glyphs from a zero origin, measures the lines, then
 * scales and moves them into the label's rectangle. The font can clear its texture while glyphs
 * are being fetched, so its generation is part of the key and is checked around each pass. Colour
 * and effects are applied in Fill and need no new layout.
 */
#include "platform/ui/UiLabel.h"

#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::UiLabel, "UiLabel", PLATFORM_FIELD(font), PLATFORM_FIELD(text),
                     PLATFORM_FIELD(fontSize).Range(1, 512), PLATFORM_FIELD(alignment),
                     PLATFORM_FIELD(verticalAlignment), PLATFORM_FIELD(effect), PLATFORM_FIELD(effectColor),
                     PLATFORM_FIELD(effectDistance), PLATFORM_FIELD(spacingY), PLATFORM_FIELD(overflow))

namespace Platform
{
namespace
{
// The font's own limit; bigger text is drawn from glyphs of this size.
constexpr int kMaxRasterSize = 512;
} // namespace

const std::vector<UiLabel::PlacedGlyph>& UiLabel::Glyphs() const
{
    EnsureLayout();
    return _glyphs;
}

Vector2 UiLabel::PrintedSize() const
{
    EnsureLayout();
    return _printedSize;
}

float UiLabel::PrintScale() const
{
    EnsureLayout();
    return _scale;
}

void UiLabel::OnLayout()
{
    // In the other modes the rectangle is an input to the layout and is left as it was set.
    if (overflow != UiLabelOverflow::ResizeFreely)
        return;
    EnsureLayout();
    if (width != _printedSize.x || height != _printedSize.y)
    {
        width = _printedSize.x;
        height = _printedSize.y;
        // The glyphs were aligned inside the old rectangle. The printed size does not depend on
        // the rectangle, so the next layout measures the same and the size settles.
        _hasLayout = false;
    }
}

int UiLabel::RasterSize() const
{
    const UiRoot* root = Object().GetComponentInParent<UiRoot>();
    // A font size of 40 at 1.5 pixels per unit rasterises at 60. A label outside any UiRoot counts
    // one pixel per unit.
    const float pixels = static_cast<float>(fontSize) * (root != nullptr ? root->PixelsPerUnit() : 1.0f);
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxRasterSize);
}

void UiLabel::EnsureLayout() const
{
    // Filled in place: the text's copy reuses the probe's storage, so an unchanged label checks
    // its layout every frame without allocating.
    LayoutKey& key = _probe;
    // Whatever LayOut reads from the label has to be in this key; an input left out would keep the
    // old layout on screen when it changes.
    key.font = font;
    key.generation = font != nullptr ? font->Generation() : 0u;
    key.text = text;
    key.fontSize = fontSize;
    key.rasterSize = RasterSize();
    key.alignment = alignment;
    key.verticalAlignment = verticalAlignment;
    key.overflow = overflow;
    key.spacingY = spacingY;
    key.width = width;
    key.height = height;
    key.pivot = pivot;
    if (_hasLayout && key == _key)
        return;
    // Reset before the early return below, so a label without a usable font reports no glyphs and
    // zero size.
    _glyphs.clear();
    _printedSize = {0, 0};
    _scale = 1;
    if (font == nullptr || !font->IsLoaded() || fontSize <= 0)
    {
        // The generation may only be known once the font has loaded.
        _key = key;
        _key.generation = font != nullptr ? font->Generation() : 0u;
        _hasLayout = true;
        return;
    }

    // Rasterising may clear the font's texture half way; then the glyphs placed before are stale
    // and the text is laid out once more into the fresh texture.
    _key = key;
    // Two passes at most: text that needs more glyphs than the texture holds would clear it on
    // each pass and never settle.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::uint32_t startGeneration = font->Generation();
        LayOut();
        if (font->Generation() == startGeneration)
            break;
    }
    _key = key;
    // Takes the generation after the layout, since the passes may have raised it; the older number
    // would force a new layout on the next call.
    _key.generation = font->Generation();
    _hasLayout = true;
}

void UiLabel::LayOut() const
{
    _glyphs.clear();
    _printedSize = {0, 0};
    _scale = 1;
    // Lay out with the top of the first line at y = 0 and every line starting at x = 0.
    // Glyphs are rasterised at the size they take on screen and scaled to UI units, so text stays
    // sharp on screens with more pixels than the UI has units.
    const int raster = _key.rasterSize;
    // Converts raster pixels to UI units: size 40 rasterised at 60 gives 2/3, so an advance of 30
    // pixels becomes 20 units.
    const float k = static_cast<float>(fontSize) / static_cast<float>(raster);
    const float lineHeight = font->LineHeight(raster) * k;
    const float ascender = font->Ascender(raster) * k;
    // The line lists are the label's own, so a label whose text changes every frame (a counter)
    // lays out without allocating once they have grown.
    std::vector<float>& lineWidths = _lineWidths;
    // Holds, for each line, the index in _glyphs of its first glyph.
    std::vector<std::size_t>& lineStarts = _lineStarts;
    // There is one line from the start, so empty text is still one line high and the maximum below
    // has an element to find.
    lineWidths.assign(1, 0.0f);
    lineStarts.assign(1, 0);
    float pen = 0;
    char32_t previous = 0;
    int line = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        // The loop has no step of its own; NextUtf8 moves `at` past the character it reads.
        char32_t code = NextUtf8(text, at);
        if (code == U'\n')
        {
            ++line;
            pen = 0;
            // Stops kerning between the last character of one line and the first of the next.
            previous = 0;
            lineWidths.push_back(0);
            lineStarts.push_back(_glyphs.size());
            continue;
        }
        const UiGlyph* glyph = font->GetGlyph(code, raster);
        if (glyph == nullptr)
        {
            // The code changes along with the glyph, so kerning and PlacedGlyph::code refer to the
            // '?' that is printed.
            code = U'?';
            glyph = font->GetGlyph(code, raster);
            if (glyph == nullptr)
                continue;
        }
        if (previous != 0)
            pen += font->Kerning(previous, code, raster) * k;
        // y grows upwards, so lines go negative: with ascender 30, line height 50 and no spacing,
        // the baselines are at -30 and -80.
        const float baseline = -ascender - static_cast<float>(line) * (lineHeight + spacingY);
        if (glyph->width > 0 && glyph->height > 0)
        {
            PlacedGlyph placed;
            placed.code = code;
            placed.rect.xMin = pen + glyph->bearingX * k;
            placed.rect.yMax = baseline + glyph->bearingY * k;
            placed.rect.xMax = placed.rect.xMin + static_cast<float>(glyph->width) * k;
            placed.rect.yMin = placed.rect.yMax - static_cast<float>(glyph->height) * k;
            // Copied rather than kept as a pointer, because the UiGlyph goes away when the font
            // clears its texture.
            placed.texelX = glyph->texelX;
            placed.texelY = glyph->texelY;
            placed.texelWidth = glyph->width;
            placed.texelHeight = glyph->height;
            _glyphs.push_back(placed);
        }
        pen += glyph->advance * k;
        // The width is the pen position after the advance, so trailing spaces count in alignment
        // and shrinking.
        lineWidths.back() = pen;
        previous = code;
    }
    const auto lines = static_cast<float>(lineWidths.size());
    _printedSize.x = *std::max_element(lineWidths.begin(), lineWidths.end());
    // Spacing lies only between lines: three lines of 50 with spacing 5 make 160.
    _printedSize.y = lines * lineHeight + (lines - 1) * spacingY;

    const UiRect rect = LocalRect();
    if (overflow == UiLabelOverflow::ShrinkContent)
    {
        // The smaller ratio wins, for both axes: text of 200 by 50 in a rectangle of 100 by 40
        // gives 0.5 and 0.8, so 0.5.
        if (_printedSize.x > rect.Width() && _printedSize.x > 0)
            _scale = std::min(_scale, rect.Width() / _printedSize.x);
        if (_printedSize.y > rect.Height() && _printedSize.y > 0)
            _scale = std::min(_scale, rect.Height() / _printedSize.y);
    }
    float top = rect.yMax;
    // The scaled height is used, so shrunk text is centred too: 50 units at scale 0.5 put the top
    // 12.5 above the centre.
    if (verticalAlignment == UiVerticalAlignment::Middle)
        top = rect.Center().y + _printedSize.y * _scale * 0.5f;
    else if (verticalAlignment == UiVerticalAlignment::Bottom)
        top = rect.yMin + _printedSize.y * _scale;
    for (std::size_t l = 0; l < lineWidths.size(); ++l)
    {
        const float w = lineWidths[l] * _scale;
        float left = rect.xMin;
        if (alignment == UiTextAlignment::Center)
            left = rect.Center().x - w * 0.5f;
        else if (alignment == UiTextAlignment::Right)
            left = rect.xMax - w;
        // A line ends where the next begins, the last one at the end of the list. An empty line
        // has equal bounds and is skipped.
        const std::size_t end = l + 1 < lineStarts.size() ? lineStarts[l + 1] : _glyphs.size();
        for (std::size_t g = lineStarts[l]; g < end; ++g)
        {
            UiRect& r = _glyphs[g].rect;
            // The new rectangle is complete before it is assigned, so r can be read here while
            // being replaced.
            r = {left + r.xMin * _scale, top + r.yMin * _scale, left + r.xMax * _scale,
                 top + r.yMax * _scale};
        }
    }
}

void UiLabel::Fill(UiGeometry& aOut, float aAlpha) const
{
    // Must come before GetTexture: laying out may load the font and fills the glyph list used
    // below.
    EnsureLayout();
    const Texture* texture = font != nullptr ? font->GetTexture() : nullptr;
    if (texture == nullptr || _glyphs.empty())
        return;
    const float tw = static_cast<float>(texture->Width());
    const float th = static_cast<float>(texture->Height());
    auto emit = [&](const Vector2& aOffset, const Color& aColor)
    {
        for (const PlacedGlyph& g : _glyphs)
        {
            const UiRect r{g.rect.xMin + aOffset.x, g.rect.yMin + aOffset.y, g.rect.xMax + aOffset.x,
                           g.rect.yMax + aOffset.y};
            // Texels become fractions of the texture: texel 256 of 1024 is 0.25. Both texelY and v
            // count from the top, so nothing is flipped.
            const UiRect uv{static_cast<float>(g.texelX) / tw, static_cast<float>(g.texelY) / th,
                            static_cast<float>(g.texelX + g.texelWidth) / tw,
                            static_cast<float>(g.texelY + g.texelHeight) / th};
            aOut.AddRect(r, uv, aColor, texture);
        }
    };
    Color tint = color;
    tint.a *= aAlpha;
    Color shade = effectColor;
    // The effect fades with the text: colour alpha 0.5 and aAlpha 0.5 make 0.25, which also scales
    // the effect's own alpha.
    shade.a *= tint.a;
    const float dx = effectDistance.x, dy = effectDistance.y;
    // effectDistance counts y downwards but local space upwards, hence the minus: {2, 2} lands 2
    // right and 2 below.
    if (effect == UiLabelEffect::Shadow)
        emit({dx, -dy}, shade);
    else if (effect == UiLabelEffect::Outline)
    {
        const Vector2 offsets[8] = {{-dx, 0},   {dx, 0},   {0, -dy},  {0, dy},
                                    {-dx, -dy}, {dx, -dy}, {-dx, dy}, {dx, dy}};
        for (const Vector2& o : offsets)
            emit(o, shade);
    }
    // Added after the effect copies, so the text covers them when quads are drawn in list order.
    emit({0, 0}, tint);
}
} // namespace Platform
