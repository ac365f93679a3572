#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"

namespace Verdalune
{
/// One coin picture of the flying-coins overlay. After a random delay it fades in, scatters from
/// its start to a random point nearby along spawnCurve, waits, and flies along flyCurve to its
/// target; then it is finished. Positions are local to the coins' container (UI units).
class FlyingCoin : public UIElement
{
    PLATFORM_COMPONENT(FlyingCoin, UIElement)

public:
    enum class State
    {
        Delay = 0,
        Spawn = 1,
        Wait = 2,
        Fly = 3,
        Finish = 4
    };

    /// Range of the coin's uniform scale.
    Platform::Vector2 randomScale{0.5f, 1};
    /// Seconds before it appears, ± spawnRandomness.
    float spawnDelay = 0.15f;
    float spawnRandomness = 0.1f;
    /// Degrees of the scatter's direction range, and the range of its distance in UI units.
    float spawnAngle = 360;
    Platform::Vector2 spawnDistance{5, 20};
    float spawnDuration = 1;
    Platform::Curve spawnCurve;
    /// Seconds it rests at the scatter point, ± waitTimeRandomness.
    float waitTime = 0.25f;
    float waitTimeRandomness = 0.2f;
    float flyingDuration = 5;
    Platform::Curve flyCurve;

    bool IsFree() const { return _isFree; }
    State CurrentState() const { return _state; }
    State PrevState() const { return _prevState; }
    void SetPrevState(State aState) { _prevState = aState; }

    /// Starts a flight from aPosition to aTarget.
    void Spawn(const Platform::Vector3& aPosition, const Platform::Vector3& aTarget);
    /// One step of aDeltaTime seconds.
    void UpdateLogic(float aDeltaTime);
    /// Deactivates the coin and marks it free.
    void Free();

    void Awake() override;

private:
    Platform::Vector3 Along(const Platform::Vector3& aFrom, const Platform::Vector3& aTo,
                            float aFactor) const;

    float _delay = 0;
    Platform::Vector3 _initialPos{0};
    Platform::Vector3 _targetPlace{0};
    Platform::Vector3 _waitPlace{0};
    float _waitTime = 0;
    float _spawnTime = 0;
    float _flyTime = 0;
    bool _isFree = true;
    State _state = State::Finish;
    State _prevState = State::Finish;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
