/*
 * Moves one value from start to end through the states Pending, Running, Finishing and Dead.
 * Advance uses up the delay, lets Begin read the start value, then writes ValueAt for the elapsed
 * share of the duration until Finish writes the last value and runs the callback. A float travels
 * in the x of a Vector3, so both kinds share one path. Getters, setters and callbacks may call
 * back into the tween, so the order of state changes around those calls matters.
 */
#include "platform/tween/Tween.h"

#include "platform/log/EngineLog.h"

#include <cmath>
#include <string>
#include <utility>

namespace Platform
{
namespace
{
bool IsFinite(const Vector3& aValue)
{
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}
} // namespace

Tween* Tween::SetDelay(float aSeconds)
{
    if (_state != State::Pending)
        return this;
    if (std::isnan(aSeconds))
    {
        Warn("delay is not a number; starting without delay");
        aSeconds = 0;
    }
    _delay = aSeconds > 0 ? aSeconds : 0.0f;
    return this;
}

Tween* Tween::SetEase(Ease aEase)
{
    // The curve ease needs a curve; without one it would silently be linear.
    if (aEase == Ease::Curve && _curve.keys.empty())
    {
        Warn("Ease::Curve set without a curve; using Linear");
        aEase = Ease::Linear;
    }
    _ease = aEase;
    return this;
}

Tween* Tween::SetEase(const Curve& aCurve)
{
    if (aCurve.keys.empty())
    {
        Warn("ease curve has no keys; using Linear");
        _ease = Ease::Linear;
        return this;
    }
    // The keys are copied, so later changes to the caller's curve don't reach this tween.
    _curve.keys.assign(aCurve.keys.begin(), aCurve.keys.end());
    _ease = Ease::Curve;
    return this;
}

Tween* Tween::SetUpdate(bool aIsUnscaledTime)
{
    _isUnscaledTime = aIsUnscaledTime;
    return this;
}

Tween* Tween::SetTarget(const void* aTarget, int aProperty)
{
    _target = aTarget;
    _property = aProperty;
    return this;
}

Tween* Tween::OnComplete(CompleteDelegate aCallback)
{
    // A callback set by the setter during the final write still counts, because Finish takes the
    // callback only after that write.
    if (_state != State::Dead)
        _onComplete = std::move(aCallback);
    return this;
}

void Tween::Kill(bool aComplete)
{
    if (!IsActive())
        return;
    if (!aComplete)
    {
        Die();
        return;
    }
    // A curve ease may end away from the end value, so the start value is needed even here.
    if (_state == State::Pending)
    {
        Begin();
        // Begin may already have ended the tween, through the getter or a bad end value.
        if (_state != State::Running)
            return;
    }
    Finish();
}

void Tween::Advance(float aDeltaTime)
{
    if (_state == State::Pending)
    {
        if (_delay > 0)
        {
            // With 0.05 left and a frame of 0.08, the delay becomes -0.03 and the tween moves by
            // 0.03.
            _delay -= aDeltaTime;
            if (_delay > 0)
                return;
            // The part of the frame past the delay already counts as moving time.
            aDeltaTime = -_delay;
            _delay = 0;
        }
        Begin();
        if (_state != State::Running)
            return;
    }
    _elapsed += aDeltaTime;
    // A duration of zero finishes on the first step after the delay, without a division.
    const float progress = _duration > 0 ? _elapsed / _duration : 1.0f;
    if (progress >= 1.0f)
    {
        Finish();
        return;
    }
    if (!Write(ValueAt(progress)))
    {
        Warn("eased value is not a number; the tween ends here");
        Finish();
    }
}

void Tween::Begin()
{
    // Kept in a local until the state has been checked.
    const Vector3 start = Read();
    // The getter may have killed this tween.
    if (_state != State::Pending)
        return;
    _state = State::Running;
    _start = start;
    if (!IsFinite(_end))
    {
        Warn("end value is not a number; the tween ends without moving");
        // Write refuses the bad value, so the setter is not called, but the completion callback
        // still runs.
        Finish();
        return;
    }
    if (!IsFinite(_start))
    {
        Warn("start value read from the getter is not a number; jumping to the end value");
        // With no distance left, the value stays at the end while the duration runs out as usual.
        _start = _end;
    }
}

void Tween::Finish()
{
    // Finishing first, so a setter or callback that kills this tween again does nothing.
    _state = State::Finishing;
    Write(ValueAt(1.0f));
    // A moved-from std::function has an unspecified state, hence the explicit reset. The tween is
    // already dead when the callback runs from the local.
    CompleteDelegate callback = std::move(_onComplete);
    _onComplete = nullptr;
    Die();
    if (callback)
        callback();
}

void Tween::Die()
{
    _state = State::Dead;
    // A generation number noted before this no longer matches.
    ++_generation;
}

Vector3 Tween::ValueAt(float aProgress) const
{
    float eased = 0;
    if (_ease == Ease::Curve)
    {
        // Progress is stretched over the curve's own time span: with keys from 2 to 6, progress
        // 0.25 is evaluated at 3. There must be at least one key, which both SetEase overloads
        // check.
        const float first = _curve.keys.front().time;
        const float last = _curve.keys.back().time;
        eased = _curve.Evaluate(first + (last - first) * Math::Clamp01(aProgress));
    }
    else
    {
        eased = EaseValue(_ease, aProgress);
    }
    // start + (end - start) * 1 can miss end by a rounding step; the end value must be exact.
    if (eased == 1.0f)
        return _end;
    return _start + (_end - _start) * eased;
}

Vector3 Tween::Read() const
{
    // Without a getter the start equals the end value.
    if (_isVector)
        return _vectorGetter ? _vectorGetter() : _end;
    return Vector3(_floatGetter ? _floatGetter() : _end.x, 0.0f, 0.0f);
}

bool Tween::Write(const Vector3& aValue)
{
    // False means the value was rejected; a missing setter still counts as success.
    if (!IsFinite(aValue))
        return false;
    if (_isVector)
    {
        if (_vectorSetter)
            _vectorSetter(aValue);
    }
    else if (_floatSetter)
    {
        _floatSetter(aValue.x);
    }
    return true;
}

void Tween::Warn(const char* aWhat) const
{
    EngineLog::Write(LogSeverity::Warning,
                     std::string("[Tween] ") + (_isVector ? "Vector3" : "float") + " tween: " + aWhat + ".",
                     _target);
}
} // namespace Platform
