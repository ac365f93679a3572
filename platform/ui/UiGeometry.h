#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace Platform
{
class Texture;

/// One quad a widget produces, in the widget's own local space (UI units, y up). Corners go
/// top-left, top-right, bottom-right, bottom-left; a triangle repeats its last corner. Texture
/// coordinates have v = 0 at the texture's top row.
struct UiGeometryQuad
{
    const Texture* texture = nullptr;
    Vector2 position[4];
    Vector2 uv[4];
    Color color = Color::White();
};

/// The quads of one widget, filled by UiWidget::Fill.
class UiGeometry
{
public:
    std::vector<UiGeometryQuad> quads;

    void Clear() { quads.clear(); }
    /// A rectangle with the matching texture rectangle (aUv.yMin is the top row's v).
    void AddRect(const UiRect& aRect, const UiRect& aUv, const Color& aColor, const Texture* aTexture);
    /// Any convex quad or triangle; texture coordinates follow the position affinely inside aRect/aUv.
    void AddMapped(const Vector2 (&aCorners)[4], const UiRect& aRect, const UiRect& aUv, const Color& aColor,
                   const Texture* aTexture);
    /// Sum of the quads' areas (shoelace), for checks of fill geometry.
    float Area() const;
};
} // namespace Platform
