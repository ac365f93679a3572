#include "platform/tween/Tweens.h"

#include "platform/log/EngineLog.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Platform
{
namespace
{
struct TweenRegistry
{
    // Owns every tween ever made; their addresses never change, so a stale Tween* still points at a Tween.
    std::vector<std::unique_ptr<Tween>> all;
    // Live tweens in the order made, plus dead ones until the next Update sweeps them out.
    std::vector<Tween*> active;
    std::vector<Tween*> free;
    bool isUpdating = false;
    // Walks over `active` in progress (Update, kills); the sweep waits until none is left, as it moves
    // entries under a walk's index.
    int walks = 0;
};

TweenRegistry& Registry()
{
    static TweenRegistry registry;
    return registry;
}

float SafeDelta(float aDelta)
{
    return aDelta > 0 && std::isfinite(aDelta) ? aDelta : 0.0f;
}
} // namespace

Tween* Tweens::Make(bool aIsVector, const Vector3& aEnd, float aDuration, bool aHasDelegates)
{
    TweenRegistry& registry = Registry();
    Tween* tween = nullptr;
    if (registry.free.empty())
    {
        registry.all.push_back(std::unique_ptr<Tween>(new Tween()));
        tween = registry.all.back().get();
    }
    else
    {
        tween = registry.free.back();
        registry.free.pop_back();
    }
    tween->_state = Tween::State::Pending;
    tween->_isVector = aIsVector;
    tween->_end = aEnd;
    tween->_duration = aDuration;
    tween->_delay = 0;
    tween->_elapsed = 0;
    tween->_ease = Ease::OutQuad;
    tween->_curve.keys.clear();
    tween->_isUnscaledTime = false;
    tween->_target = nullptr;
    tween->_property = 0;
    if (!aHasDelegates)
        tween->Warn("made without a getter or a setter");
    // An infinite duration would never end; a NaN one would never compare as done.
    if (!std::isfinite(aDuration))
    {
        tween->Warn("duration is not finite; ending at the first step");
        tween->_duration = 0;
    }
    registry.active.push_back(tween);
    return tween;
}

Tween* Tweens::To(Tween::FloatGetterDelegate aGetter, Tween::FloatSetterDelegate aSetter, float aEnd,
                  float aDuration)
{
    Tween* tween = Make(false, Vector3(aEnd, 0.0f, 0.0f), aDuration, aGetter && aSetter);
    tween->_floatGetter = std::move(aGetter);
    tween->_floatSetter = std::move(aSetter);
    return tween;
}

Tween* Tweens::To(Tween::Vector3GetterDelegate aGetter, Tween::Vector3SetterDelegate aSetter,
                  const Vector3& aEnd, float aDuration)
{
    Tween* tween = Make(true, aEnd, aDuration, aGetter && aSetter);
    tween->_vectorGetter = std::move(aGetter);
    tween->_vectorSetter = std::move(aSetter);
    return tween;
}

void Tweens::Update(float aDeltaTime, float aUnscaledDeltaTime)
{
    TweenRegistry& registry = Registry();
    if (registry.isUpdating)
    {
        EngineLog::Warning("[Tweens] Update called from inside a tween's setter or callback; ignored.");
        return;
    }
    const float scaled = SafeDelta(aDeltaTime);
    const float unscaled = SafeDelta(aUnscaledDeltaTime);
    registry.isUpdating = true;
    ++registry.walks;
    // By index and only up to the count at the start: tweens made during the walk are appended (and may
    // reallocate the vector) and first move in the next Update; dead ones are skipped.
    const std::size_t count = registry.active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Tween* tween = registry.active[i];
        if (tween->IsActive())
            tween->Advance(tween->_isUnscaledTime ? unscaled : scaled);
    }
    --registry.walks;
    registry.isUpdating = false;
    if (registry.walks > 0)
        return;

    // Sweep the dead into the free list. Their delegates are dropped only now, never while one of them
    // may still be running further up the stack.
    std::size_t kept = 0;
    for (Tween* tween : registry.active)
    {
        if (tween->_state == Tween::State::Dead)
        {
            tween->_floatGetter = nullptr;
            tween->_floatSetter = nullptr;
            tween->_vectorGetter = nullptr;
            tween->_vectorSetter = nullptr;
            tween->_onComplete = nullptr;
            registry.free.push_back(tween);
        }
        else
        {
            registry.active[kept++] = tween;
        }
    }
    registry.active.resize(kept);
}

template <class MatchT>
int Tweens::KillIf(MatchT aMatch, bool aComplete)
{
    TweenRegistry& registry = Registry();
    int killed = 0;
    // Same walk as Update: a completion callback may make new tweens, which are left alone.
    ++registry.walks;
    const std::size_t count = registry.active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Tween* tween = registry.active[i];
        if (tween->IsActive() && aMatch(*tween))
        {
            tween->Kill(aComplete);
            ++killed;
        }
    }
    --registry.walks;
    return killed;
}

int Tweens::KillTarget(const void* aTarget, bool aComplete)
{
    if (aTarget == nullptr)
        return 0;
    return KillIf([aTarget](const Tween& aTween) { return aTween._target == aTarget; }, aComplete);
}

int Tweens::KillProperty(const void* aTarget, int aProperty, bool aComplete)
{
    if (aTarget == nullptr)
        return 0;
    return KillIf([aTarget, aProperty](const Tween& aTween)
                  { return aTween._target == aTarget && aTween._property == aProperty; },
                  aComplete);
}

void Tweens::KillAll(bool aComplete)
{
    KillIf([](const Tween&) { return true; }, aComplete);
}

int Tweens::ActiveCount()
{
    int count = 0;
    for (const Tween* tween : Registry().active)
        count += tween->IsActive() ? 1 : 0;
    return count;
}
} // namespace Platform
