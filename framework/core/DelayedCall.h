#pragma once

#include <functional>
#include <tuple>
#include <utility>

namespace Korvane
{
template <class... TArgs>
class DelayedCall;

/// An action that runs once after a delay in seconds, counted down by the delayed-call scenario
/// (KorDelayed). DelayedCall<T1, ..., T4> runs an action with stored arguments.
template <>
class DelayedCall<>
{
public:
    using Process = std::function<void()>;

    /// Seconds still to wait.
    float delay = 0;
    /// Counts real time instead of game time, so a paused time scale does not hold it.
    bool isUnscaledTime = false;

    DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    virtual ~DelayedCall() = default;

    /// Counts aDeltaTime off the delay; once nothing is left, runs the action (once) and returns
    /// true: the call is done.
    bool Update(float aDeltaTime);
    DelayedCall& SetProcess(Process aProcess);
    DelayedCall& SetUpdate(bool aIsUnscaledTime);
    /// Unschedules the call; it will not run even if its time is due in the current walk.
    /// Killing a call that already ran changes nothing.
    void Kill();

protected:
    virtual bool HasProcess() const { return static_cast<bool>(_process); }
    /// Runs the action and forgets it.
    virtual void Fire();
    virtual void DropProcess() { _process = nullptr; }

private:
    Process _process;
};

template <class... TArgs>
class DelayedCall : public DelayedCall<>
{
    static_assert(sizeof...(TArgs) >= 1 && sizeof...(TArgs) <= 4, "Delayed calls take one to four arguments");

public:
    using Process = std::function<void(TArgs...)>;

    DelayedCall& SetProcess(Process aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    DelayedCall& SetArgumens(TArgs... aArgs)
    {
        _args = std::tuple<TArgs...>(std::move(aArgs)...);
        return *this;
    }

protected:
    bool HasProcess() const override { return static_cast<bool>(_process); }
    void Fire() override
    {
        // Moved out first: the action may kill its own call.
        Process process = std::move(_process);
        _process = nullptr;
        std::apply(process, _args);
    }
    void DropProcess() override { _process = nullptr; }

private:
    Process _process;
    std::tuple<TArgs...> _args;
};
} // namespace Korvane
