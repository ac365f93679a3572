#pragma once

namespace Verdalune
{
/// How a revived plant grows back. The animations read the frame's delta time themselves; the
/// argument of Tick is not used.
class IPlantAnimation
{
public:
    virtual ~IPlantAnimation() = default;
    /// Starts the growth.
    virtual void Show() = 0;
    /// The dormant look, when the plant starts.
    virtual void Init() = 0;
    virtual void Tick(float aDelta) = 0;
    /// Seconds the growth takes.
    virtual float GetAnimationTime() = 0;
};
} // namespace Verdalune
