/*
 * Takes one pooled coin through its timed phases. Spawn draws the random scale, delay, scatter
 * point and rest time once and clears the timers; UpdateLogic then moves the coin on until Finish
 * and stays there. It does not release the coin at the end: the caller watches the state and calls
 * Free, which makes the coin available for another Spawn.
 */
#include "game/ui/flyingcoins/FlyingCoin.h"

#include "framework/utils/KorRandom.h"
#include "game/ui/kit/CurveExtension.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::FlyingCoin, "FlyingCoin", PLATFORM_FIELD(randomScale),
                     PLATFORM_FIELD(spawnDelay), PLATFORM_FIELD(spawnRandomness), PLATFORM_FIELD(spawnAngle),
                     PLATFORM_FIELD(spawnDistance), PLATFORM_FIELD(spawnDuration), PLATFORM_FIELD(spawnCurve),
                     PLATFORM_FIELD(waitTime), PLATFORM_FIELD(waitTimeRandomness),
                     PLATFORM_FIELD(flyingDuration), PLATFORM_FIELD(flyCurve))

namespace Verdalune
{
using Korvane::KorRandom;
using Platform::Vector3;

namespace
{
// A phase of no length is over at once rather than a division by zero.
float Progress(float aTime, float aDuration)
{
    return aDuration > 0 ? aTime / aDuration : 1.0f;
}
} // namespace

void FlyingCoin::Awake()
{
    UIElement::Awake();
    Free();
}

void FlyingCoin::Spawn(const Vector3& aPosition, const Vector3& aTarget)
{
    SetActive(true);
    _initialPos = aPosition;
    _targetPlace = aTarget;
    _t->SetLocalPosition(aPosition);
    const float scale = KorRandom::Range(randomScale);
    _t->SetLocalScale({scale, scale, scale});
    _isFree = false;
    _delay = spawnDelay + KorRandom::Randomness(spawnRandomness);
    // The direction is drawn from 0 up to spawnAngle, counter-clockwise from the right: 360
    // scatters all round, 180 only sideways and upwards. An angle of 90 degrees and a distance of
    // 10 put the resting point 10 units above the start.
    const float angle = KorRandom::Range(0.0f, spawnAngle) * Platform::Math::Deg2Rad;
    const float distance = KorRandom::Range(spawnDistance);
    _waitPlace = {_initialPos.x + std::cos(angle) * distance, _initialPos.y + std::sin(angle) * distance, 0};
    _waitTime = waitTime + KorRandom::Randomness(waitTimeRandomness);
    // UpdateLogic leaves _prevState alone, so it stays at Delay until the caller changes it. That
    // is how the caller recognises the first step in which the coin is in Spawn.
    _state = _prevState = State::Delay;
    // A fade left from an earlier flight would go on writing alpha over the 0 set next.
    _tweenAlpha.Kill();
    SetAlpha(0);
    _spawnTime = _flyTime = 0;
}

Vector3 FlyingCoin::Along(const Vector3& aFrom, const Vector3& aTo, float aFactor) const
{
    // Not clamped: a curve that overshoots 1 carries the coin past its mark and back.
    return {aFrom.x + (aTo.x - aFrom.x) * aFactor, aFrom.y + (aTo.y - aFrom.y) * aFactor, 0};
}

void FlyingCoin::UpdateLogic(float aDeltaTime)
{
    switch (_state)
    {
    case State::Delay:
        // At most one phase change happens per call, and time left over is not carried into the
        // next phase. Even after a very long frame the caller therefore sees the Spawn state at
        // least once.
        _delay -= aDeltaTime;
        if (_delay <= 0)
        {
            _state = State::Spawn;
            if (Platform::UiWidget* widget = Widget())
                _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 1, 0.25f)->SetEase(Platform::Ease::OutSine);
        }
        break;
    case State::Spawn:
        _spawnTime += aDeltaTime;
        _t->SetLocalPosition(
            Along(_initialPos, _waitPlace,
                  CurveExtension::Evaluate(spawnCurve, Progress(_spawnTime, spawnDuration))));
        // Tested after the move, so the last step uses a progress above 1: 1.02 s of a 1 s phase
        // evaluates the curve at 1.02.
        if (_spawnTime > spawnDuration)
            _state = State::Wait;
        break;
    case State::Wait:
        _waitTime -= aDeltaTime;
        if (_waitTime <= 0)
            _state = State::Fly;
        break;
    case State::Fly:
        _flyTime += aDeltaTime;
        _t->SetLocalPosition(Along(_waitPlace, _targetPlace,
                                   CurveExtension::Evaluate(flyCurve, Progress(_flyTime, flyingDuration))));
        if (_flyTime > flyingDuration)
            _state = State::Finish;
        break;
    case State::Finish:
        break;
    }
}

void FlyingCoin::Free()
{
    // The fade must not keep changing a coin that has gone back to the pool.
    _tweenAlpha.Kill();
    SetActive(false);
    _isFree = true;
}
} // namespace Verdalune
