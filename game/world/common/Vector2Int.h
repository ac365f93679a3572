#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// A pair of integers for scene data (brush sizes in texels), read from files as {"x": 2, "y": 2}.
struct Vector2Int
{
    PLATFORM_STRUCT(Vector2Int)

    int x = 0;
    int y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};
} // namespace Verdalune
