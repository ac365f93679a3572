/*
 * Blends two colours by a limited factor: from red 0 to red 1, 0.25 gives 0.25 and 3 gives 1.
 */
#include "platform/math/Color.h"

namespace Platform
{
Color Color::Lerp(const Color& aA, const Color& aB, float aT)
{
    const float t = aT < 0 ? 0 : (aT > 1 ? 1 : aT);
    return {aA.r + (aB.r - aA.r) * t, aA.g + (aB.g - aA.g) * t, aA.b + (aB.b - aA.b) * t,
            aA.a + (aB.a - aA.a) * t};
}
} // namespace Platform
