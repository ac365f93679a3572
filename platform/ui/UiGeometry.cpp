/*
 * Builds textured quads from rectangles or free corners. AddRect is AddMapped with the rectangle's
 * own corners, and MapUv gives each corner its texture coordinate.
 */
#include "platform/ui/UiGeometry.h"

#include <cmath>

namespace Platform
{
namespace
{
Vector2 MapUv(const Vector2& aPosition, const UiRect& aRect, const UiRect& aUv)
{
    // A rectangle without width would divide by zero; its corners get the left edge's u.
    const float u = aRect.Width() != 0 ? (aPosition.x - aRect.xMin) / aRect.Width() : 0;
    // Positions grow upwards, v grows downwards: the rectangle's top edge is aUv.yMin.
    const float v = aRect.Height() != 0 ? (aRect.yMax - aPosition.y) / aRect.Height() : 0;
    // With x from 0 to 10 and u from 0 to 0.5, a corner at x = 5 gets u = 0.25.
    return {aUv.xMin + u * aUv.Width(), aUv.yMin + v * aUv.Height()};
}
} // namespace

void UiGeometry::AddRect(const UiRect& aRect, const UiRect& aUv, const Color& aColor, const Texture* aTexture)
{
    const Vector2 corners[4] = {{aRect.xMin, aRect.yMax},
                                {aRect.xMax, aRect.yMax},
                                {aRect.xMax, aRect.yMin},
                                {aRect.xMin, aRect.yMin}};
    AddMapped(corners, aRect, aUv, aColor, aTexture);
}

void UiGeometry::AddMapped(const Vector2 (&aCorners)[4], const UiRect& aRect, const UiRect& aUv,
                           const Color& aColor, const Texture* aTexture)
{
    UiGeometryQuad quad;
    quad.texture = aTexture;
    quad.color = aColor;
    for (int i = 0; i < 4; ++i)
    {
        quad.position[i] = aCorners[i];
        quad.uv[i] = MapUv(aCorners[i], aRect, aUv);
    }
    quads.push_back(quad);
}

float UiGeometry::Area() const
{
    float total = 0;
    for (const UiGeometryQuad& quad : quads)
    {
        float twice = 0;
        for (int i = 0; i < 4; ++i)
        {
            const Vector2& a = quad.position[i];
            const Vector2& b = quad.position[(i + 1) % 4];
            twice += a.x * b.y - b.x * a.y;
        }
        // The sum is twice the signed area: a 2 by 3 rectangle in AddRect's corner order gives
        // -12, so 6. A repeated corner adds nothing.
        total += std::fabs(twice) * 0.5f;
    }
    return total;
}
} // namespace Platform
