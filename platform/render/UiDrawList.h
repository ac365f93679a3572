#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"

#include <vector>

namespace Platform
{
class Texture;

/// One textured quad of the UI layer, in screen pixels (origin top-left, y down).
/// Corners go top-left, top-right, bottom-right, bottom-left.
struct UiQuad
{
    const Texture* texture = nullptr; // null draws a flat colour
    Vector2 position[4];
    Vector2 uv[4];
    Color color = Color::White();
    /// Scissor in screen pixels; width 0 means no clipping.
    Vector4 clip{0, 0, 0, 0};
};

/// What the UI toolkit asks the renderer to draw this frame, back to front.
struct UiDrawList
{
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};
} // namespace Platform
