/*
 * Maps walking speed to an aim position and smooths both points towards their goals.
 */
#include "game/world/watergun/SplashPoint.h"

#include "game/world/character/CharacterMovement.h"
#include "platform/time/Time.h"

PLATFORM_DEFINE_TYPE(Verdalune::SplashPoint, "SplashPoint", PLATFORM_FIELD(movement),
                     PLATFORM_FIELD(targetPoint), PLATFORM_FIELD(firePoint), PLATFORM_FIELD(fromPosition),
                     PLATFORM_FIELD(toPosition), PLATFORM_FIELD(maxSpeed), PLATFORM_FIELD(followSpeed))

namespace Verdalune
{
void SplashPoint::Update()
{
    if (movement == nullptr || targetPoint == nullptr)
        return;
    // With maxSpeed 3, a speed of 1.5 aims at the midpoint. A maxSpeed of zero or less selects
    // toPosition.
    const float t = maxSpeed > 0 ? Platform::Math::Clamp01(movement->currentSpeed / maxSpeed) : 1.0f;
    const float k = Platform::Math::Clamp01(Platform::Time::DeltaTime() * followSpeed);
    Platform::Transform& target = targetPoint->GetTransform();
    const Platform::Vector3 goal = fromPosition + (toPosition - fromPosition) * t;
    target.SetLocalPosition(target.LocalPosition() + (goal - target.LocalPosition()) * k);
    // The target has already moved, so the follower chases this frame's position. A firePoint
    // assigned after Start is ignored, because _hasFirePoint is recorded there.
    if (_hasFirePoint && firePoint != nullptr)
    {
        Platform::Transform& follower = firePoint->GetTransform();
        follower.SetPosition(follower.Position() + (target.Position() - follower.Position()) * k);
    }
}
} // namespace Verdalune
