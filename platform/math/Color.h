/*
 * Holds a plain RGBA value whose arithmetic covers all four channels, alpha included. The
 * operators do not clamp, so sums and scaled colours can leave 0..1; Lerp limits its factor, not
 * the channels.
 */
#pragma once

namespace Platform
{
/// Linear RGBA colour with float channels, 0..1 for the usual range.
struct Color
{
    // Alpha starts at 1, so a default colour is opaque black.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr Color operator*(const Color& aOther) const
    {
        return {r * aOther.r, g * aOther.g, b * aOther.b, a * aOther.a};
    }
    // Alpha is scaled too: White() * 0.5f has alpha 0.5.
    constexpr Color operator*(float aScale) const { return {r * aScale, g * aScale, b * aScale, a * aScale}; }
    constexpr Color operator+(const Color& aOther) const
    {
        return {r + aOther.r, g + aOther.g, b + aOther.b, a + aOther.a};
    }

    /// Channel-wise interpolation, aT clamped to 0..1.
    static Color Lerp(const Color& aA, const Color& aB, float aT);
};
} // namespace Platform
