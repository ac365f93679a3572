#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Platform
{
/// One running animation of a float or 3-vector property, read through a getter and written through a
/// setter. Tweens are made by Tweens::To and advanced by Tweens::Update; the setters below chain.
///
/// The start value is read when the tween first runs, after its delay, so a tween made now moves from
/// whatever the property holds at that moment. Each step writes the whole value, so another writer of
/// the same property is overwritten until the tween ends.
///
/// Tween objects are recycled once they end. A Tween* is only good until the tween has ended; keep a
/// TweenHandle to refer to it later, as killing through a stale pointer could hit a newer tween.
class Tween
{
public:
    using FloatGetterDelegate = std::function<float()>;
    using FloatSetterDelegate = std::function<void(float)>;
    using Vector3GetterDelegate = std::function<Vector3()>;
    using Vector3SetterDelegate = std::function<void(const Vector3&)>;
    using CompleteDelegate = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Seconds to wait before the start value is read. Negative counts as 0; ignored once started.
    Tween* SetDelay(float aSeconds);
    /// OutQuad unless set.
    Tween* SetEase(Ease aEase);
    /// Eases along aCurve, its first key time mapped to the start and its last to the end. The value at
    /// the end is the curve's last value, so a curve may end elsewhere than 1 (a pop returning to 0).
    Tween* SetEase(const Curve& aCurve);
    /// true: counts unscaled time, so the tween runs on while the game's time scale is 0.
    Tween* SetUpdate(bool aIsUnscaledTime);
    /// Marks what the tween animates, so Tweens::KillTarget / KillProperty can stop it.
    Tween* SetTarget(const void* aTarget, int aProperty = 0);
    /// One-shot: runs once when the tween reaches its end or is killed with completing. Replaces an
    /// earlier callback; a tween killed without completing never runs it.
    Tween* OnComplete(CompleteDelegate aCallback);

    /// Stops the tween. With aComplete it first writes the end value and runs the completion callback.
    /// Nothing happens when the tween has already ended.
    void Kill(bool aComplete = false);
    /// False once the tween has ended (completed or killed), and while its completion callback runs.
    bool IsActive() const { return _state == State::Pending || _state == State::Running; }

private:
    friend class Tweens;
    friend class TweenHandle;

    enum class State
    {
        Pending,   // made, start value not read yet (waiting for its first step or its delay)
        Running,   // start value read, moving
        Finishing, // writing the end value and running the callback
        Dead       // ended; its slot is handed out again after the next update
    };

    Tween() = default;

    void Advance(float aDeltaTime);
    void Begin();
    void Finish();
    void Die();
    Vector3 ValueAt(float aProgress) const;
    Vector3 Read() const;
    /// Writes a finite value through the setter; returns false, writing nothing, for NaN or infinity.
    bool Write(const Vector3& aValue);
    void Warn(const char* aWhat) const;

    bool _isVector = false;
    State _state = State::Dead;
    FloatGetterDelegate _floatGetter;
    FloatSetterDelegate _floatSetter;
    Vector3GetterDelegate _vectorGetter;
    Vector3SetterDelegate _vectorSetter;
    CompleteDelegate _onComplete;
    Vector3 _start{0.0f};
    Vector3 _end{0.0f};
    float _duration = 0;
    float _delay = 0;
    float _elapsed = 0;
    Ease _ease = Ease::OutQuad;
    Curve _curve;
    const void* _target = nullptr;
    int _property = 0;
    bool _isUnscaledTime = false;
    // Counts the lives of this object, so that a handle can tell its tween from a later one.
    std::uint32_t _generation = 0;
};

/// Safe reference to a tween that may have ended and been recycled: every call checks that the tween it
/// was made from is still the one alive. Converts from the Tween* that Tweens::To and the setters return.
class TweenHandle
{
public:
    TweenHandle() = default;
    TweenHandle(Tween* aTween) : _tween(aTween), _generation(aTween ? aTween->_generation : 0) {}

    bool IsActive() const { return Get() != nullptr; }
    /// The tween while it is active, otherwise null.
    Tween* Get() const
    {
        return _tween && _tween->_generation == _generation && _tween->IsActive() ? _tween : nullptr;
    }
    /// Kills the tween if it is still active; a no-op on an ended or empty handle.
    void Kill(bool aComplete = false)
    {
        if (Tween* tween = Get())
            tween->Kill(aComplete);
    }

private:
    Tween* _tween = nullptr;
    std::uint32_t _generation = 0;
};
} // namespace Platform
