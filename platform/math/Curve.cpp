/*
 * Builds keyframe curves and evaluates them with a cubic between the two keys around a time. The
 * constructor sorts its keys, but code that changes the public list directly must call SortKeys
 * before Evaluate, whose binary search relies on the order.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace Platform
{
Curve::Curve(std::vector<CurveKey> aKeys) : keys(std::move(aKeys))
{
    SortKeys();
}

Curve Curve::Linear(float aTime0, float aValue0, float aTime1, float aValue1)
{
    // With both inner tangents equal to the slope the cubic becomes a line: (0, 0) to (2, 4) gives
    // 2. Equal times would divide by zero.
    const float slope = aTime1 != aTime0 ? (aValue1 - aValue0) / (aTime1 - aTime0) : 0.0f;
    return Curve({{aTime0, aValue0, 0, slope}, {aTime1, aValue1, slope, 0}});
}

Curve Curve::Constant(float aTime0, float aTime1, float aValue)
{
    return Curve({{aTime0, aValue, 0, 0}, {aTime1, aValue, 0, 0}});
}

Curve Curve::EaseInOut(float aTime0, float aValue0, float aTime1, float aValue1)
{
    return Curve({{aTime0, aValue0, 0, 0}, {aTime1, aValue1, 0, 0}});
}

void Curve::SortKeys()
{
    // Stable, so keys that share a time keep their order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& aA, const CurveKey& aB) { return aA.time < aB.time; });
}

float Curve::Evaluate(float aTime) const
{
    if (keys.empty())
        return 0.0f;
    if (aTime <= keys.front().time)
        return keys.front().value;
    if (aTime >= keys.back().time)
        return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                                 [](float aT, const CurveKey& aKey) { return aT < aKey.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    const float t = (aTime - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 span.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
} // namespace Platform
