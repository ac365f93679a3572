#pragma once

#include <vector>

namespace Platform
{
/// One key of a curve: time, value and the slopes entering and leaving it.
struct CurveKey
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// Keyframed curve, Hermite-evaluated between keys and clamped to the end values outside them.
class Curve
{
public:
    std::vector<CurveKey> keys;

    Curve() = default;
    explicit Curve(std::vector<CurveKey> aKeys);

    /// Straight line from (aTime0, aValue0) to (aTime1, aValue1).
    static Curve Linear(float aTime0, float aValue0, float aTime1, float aValue1);
    static Curve Constant(float aTime0, float aTime1, float aValue);
    /// Smooth step from (aTime0, aValue0) to (aTime1, aValue1) with flat ends.
    static Curve EaseInOut(float aTime0, float aValue0, float aTime1, float aValue1);

    /// Value at aTime; an empty curve gives 0. Keys must be sorted by time.
    float Evaluate(float aTime) const;
    /// Sorts the keys by time (the loader calls it after reading).
    void SortKeys();
};
} // namespace Platform
