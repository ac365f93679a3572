/*
 * Builds the quads of one picture, or of a flat rectangle when there is no atlas. Fill() looks up
 * the sprite, turns its texels into a uv range and hands over to the sliced or filled path, or
 * adds a single stretched quad. Positions are in the widget's local space with y up, while the
 * image's rows run downwards, so the slicing code pairs low y with high v.
 */
#include "platform/ui/UiSprite.h"

#include "platform/log/EngineLog.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::UiSprite, "UiSprite", PLATFORM_FIELD(atlas), PLATFORM_FIELD(spriteName),
                     PLATFORM_FIELD(type), PLATFORM_FIELD(fillDirection), PLATFORM_FIELD(fillAmount),
                     PLATFORM_FIELD(invert), PLATFORM_FIELD(fillCenter))

namespace Platform
{
const UiSpriteData* UiSprite::Sprite() const
{
    return atlas != nullptr ? atlas->Find(spriteName) : nullptr;
}

// Leaves the size alone when the sprite is not found. On an anchored widget the next layout pass
// can set the size again.
void UiSprite::MakePixelPerfect()
{
    if (const UiSpriteData* sprite = Sprite())
    {
        width = static_cast<float>(sprite->width);
        height = static_cast<float>(sprite->height);
    }
}

void UiSprite::Fill(UiGeometry& aOut, float aAlpha) const
{
    const UiRect rect = LocalRect();
    if (rect.IsEmpty())
        return;
    Color tint = color;
    // The widget's own alpha is already part of aAlpha, so multiplying by the alpha field here
    // would apply it twice.
    tint.a *= aAlpha;

    const Texture* texture = nullptr;
    const UiSpriteData* sprite = nullptr;
    UiRect uv{0, 0, 0, 0};
    if (atlas != nullptr)
    {
        sprite = Sprite();
        texture = atlas->GetTexture();
        // With an atlas but no sprite or texture nothing is drawn, rather than a flat rectangle in
        // its place.
        if (sprite == nullptr || texture == nullptr)
        {
            // Fill() runs on every draw, so the last name reported is remembered and a missing
            // sprite is logged once until another missing name turns up. A missing texture alone
            // is not logged.
            if (sprite == nullptr && _warnedName != spriteName)
            {
                _warnedName = spriteName;
                EngineLog::Warning("UiSprite '" + Object().Name() + "': atlas '" + atlas->name +
                                   "' has no sprite '" + spriteName + "'");
            }
            return;
        }
        const float tw = static_cast<float>(texture->Width());
        const float th = static_cast<float>(texture->Height());
        // Texels to 0..1: a sprite 64 wide at x = 32 in a texture 256 wide spans u 0.125..0.375.
        uv = {static_cast<float>(sprite->x) / tw, static_cast<float>(sprite->y) / th,
              static_cast<float>(sprite->x + sprite->width) / tw,
              static_cast<float>(sprite->y + sprite->height) / th};
    }

    switch (type)
    {
    // Borders come from the sprite, so without one this falls through to the plain rectangle
    // below.
    case UiSpriteType::Sliced:
        if (sprite != nullptr)
        {
            FillSliced(aOut, rect, *sprite, uv, tint, texture);
            return;
        }
        break;
    case UiSpriteType::Filled:
        FillFilled(aOut, rect, uv, tint, texture);
        return;
    case UiSpriteType::Simple:
        break;
    }
    aOut.AddRect(rect, uv, tint, texture);
}

// Splits the rectangle into a 3 × 3 grid whose lines are xs and ys, with the matching texture
// lines in us and vs. The border columns and rows keep their texel size and the middle ones take
// what is left.
void UiSprite::FillSliced(UiGeometry& aOut, const UiRect& aRect, const UiSpriteData& aSprite,
                          const UiRect& aUv, const Color& aColor, const Texture* aTexture) const
{
    float left = static_cast<float>(aSprite.borderLeft);
    float right = static_cast<float>(aSprite.borderRight);
    float bottom = static_cast<float>(aSprite.borderBottom);
    float top = static_cast<float>(aSprite.borderTop);
    // Narrower than its corners: the borders shrink in proportion instead of overlapping.
    if (left + right > aRect.Width() && left + right > 0)
    {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave
        // the middle column no width.
        const float k = aRect.Width() / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > aRect.Height() && bottom + top > 0)
    {
        const float k = aRect.Height() / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Texture size of one texel. The uv lines use the sprite's full borders, not the shrunk ones,
    // so a squeezed corner still shows its whole picture.
    const float du = aSprite.width > 0 ? aUv.Width() / static_cast<float>(aSprite.width) : 0;
    const float dv = aSprite.height > 0 ? aUv.Height() / static_cast<float>(aSprite.height) : 0;
    const float xs[4] = {aRect.xMin, aRect.xMin + left, aRect.xMax - right, aRect.xMax};
    const float ys[4] = {aRect.yMin, aRect.yMin + bottom, aRect.yMax - top, aRect.yMax};
    const float us[4] = {aUv.xMin, aUv.xMin + static_cast<float>(aSprite.borderLeft) * du,
                         aUv.xMax - static_cast<float>(aSprite.borderRight) * du, aUv.xMax};
    // ys run upwards, the image's rows downwards: the bottom edge has the largest v.
    const float vs[4] = {aUv.yMax, aUv.yMax - static_cast<float>(aSprite.borderBottom) * dv,
                         aUv.yMin + static_cast<float>(aSprite.borderTop) * dv, aUv.yMin};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            const UiRect cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            // A border of zero gives a column or row without area, which needs no quad.
            if (cell.IsEmpty())
                continue;
            // vs falls as j rises, so vs[j + 1] is the smaller v of the cell and goes first.
            aOut.AddRect(cell, {us[i], vs[j + 1], us[i + 1], vs[j]}, aColor, aTexture);
        }
}

void UiSprite::FillFilled(UiGeometry& aOut, const UiRect& aRect, const UiRect& aUv, const Color& aColor,
                          const Texture* aTexture) const
{
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    if (fillDirection != UiFillDirection::Radial360)
    {
        // Only the moving edge is cut. With a width of 200 and an amount of 0.25 the quad is 50
        // wide. The full aRect goes along as the reference for the uv, so the picture is cropped,
        // not squeezed.
        UiRect cut = aRect;
        if (fillDirection == UiFillDirection::Horizontal)
        {
            if (invert)
                cut.xMin = aRect.xMax - aRect.Width() * amount;
            else
                cut.xMax = aRect.xMin + aRect.Width() * amount;
        }
        else if (invert)
            cut.yMin = aRect.yMax - aRect.Height() * amount;
        else
            cut.yMax = aRect.yMin + aRect.Height() * amount;
        const Vector2 corners[4] = {
            {cut.xMin, cut.yMax}, {cut.xMax, cut.yMax}, {cut.xMax, cut.yMin}, {cut.xMin, cut.yMin}};
        aOut.AddMapped(corners, aRect, aUv, aColor, aTexture);
        return;
    }

    // Four quadrants around the centre, each swept from its first edge towards its second by a
    // real angle, so a clock hand moves evenly whatever the rectangle's shape.
    const Vector2 c = aRect.Center();
    const Vector2 up{0, 1}, down{0, -1}, right{1, 0}, left{-1, 0};
    const float toTop = aRect.yMax - c.y, toBottom = c.y - aRect.yMin;
    const float toRight = aRect.xMax - c.x, toLeft = c.x - aRect.xMin;
    // One quarter of the sweep: the directions of its first and last edge and the distance from
    // the centre to the side each one meets.
    struct Quadrant
    {
        Vector2 start, end;
        float startLength, endLength;
    };
    const Quadrant clockwise[4] = {{up, right, toTop, toRight},
                                   {right, down, toRight, toBottom},
                                   {down, left, toBottom, toLeft},
                                   {left, up, toLeft, toTop}};
    const Quadrant counter[4] = {{up, left, toTop, toLeft},
                                 {left, down, toLeft, toBottom},
                                 {down, right, toBottom, toRight},
                                 {right, up, toRight, toTop}};
    const Quadrant* quadrants = invert ? counter : clockwise;
    for (int q = 0; q < 4; ++q)
    {
        // Share of this quadrant that is covered. An amount of 0.6 gives 2.4 quadrants: 1, 1 and
        // 0.4, and the fourth clamps to 0 and ends the loop.
        const float a = std::clamp(amount * 4 - static_cast<float>(q), 0.0f, 1.0f);
        if (a <= 0)
            break;
        const Quadrant& k = quadrants[q];
        // For the first clockwise quadrant p1 is the middle of the top side, p2 the top right
        // corner and p3 the middle of the right side.
        const Vector2 p1 = c + k.start * k.startLength;
        const Vector2 p2 = p1 + k.end * k.endLength;
        const Vector2 p3 = c + k.end * k.endLength;
        if (a >= 1)
        {
            const Vector2 corners[4] = {c, p1, p2, p3};
            aOut.AddMapped(corners, aRect, aUv, aColor, aTexture);
            continue;
        }
        // Tangent of the hand's angle from the start edge. Here a lies strictly between 0 and 1,
        // so the angle stays below 90 degrees; a = 0.5 gives 45 degrees and t = 1.
        const float t = std::tan(a * 0.5f * Math::Pi);
        // The hand meets the side between p1 and p2. With lengths 50 and 100 and t = 1 it hits 50
        // along, and the covered part is a triangle, so the last corner is repeated to fill the
        // four.
        if (k.startLength * t <= k.endLength)
        {
            const Vector2 hit = p1 + k.end * (k.startLength * t);
            const Vector2 corners[4] = {c, p1, hit, hit};
            aOut.AddMapped(corners, aRect, aUv, aColor, aTexture);
        }
        else
        {
            // The hand has passed the corner p2 and meets the side between p2 and p3. With lengths
            // 100 and 50 and t = 1 it hits 50 away from p3.
            const Vector2 hit = p3 + k.start * (k.endLength / t);
            const Vector2 corners[4] = {c, p1, p2, hit};
            aOut.AddMapped(corners, aRect, aUv, aColor, aTexture);
        }
    }
}
} // namespace Platform
