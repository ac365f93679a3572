/*
 * Boxes a transformed box by growing an empty one over its eight moved corners; bits of i choose
 * min or max per axis.
 */
#include "platform/render/Bounds.h"

namespace Platform
{
Bounds Bounds::Transformed(const Matrix4& aMatrix) const
{
    Bounds out;
    if (IsEmpty())
        return out;
    for (int i = 0; i < 8; ++i)
    {
        const Vector3 corner((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y,
                             (i & 4) != 0 ? max.z : min.z);
        out.Encapsulate(Vector3(aMatrix * Vector4(corner, 1.0f)));
    }
    return out;
}
} // namespace Platform
