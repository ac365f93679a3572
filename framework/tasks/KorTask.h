#pragma once

#include "framework/tasks/ITask.h"

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Korvane
{
template <class... TArgs>
using TaskProcess = std::function<bool(TArgs...)>;
using TaskProcess0 = TaskProcess<>;
template <class T1>
using TaskProcess1 = TaskProcess<T1>;
template <class T1, class T2>
using TaskProcess2 = TaskProcess<T1, T2>;
template <class T1, class T2, class T3>
using TaskProcess3 = TaskProcess<T1, T2, T3>;
template <class T1, class T2, class T3, class T4>
using TaskProcess4 = TaskProcess<T1, T2, T3, T4>;
template <class T1, class T2, class T3, class T4, class T5>
using TaskProcess5 = TaskProcess<T1, T2, T3, T4, T5>;

namespace Detail
{
/// A job built from a callback and zero to five stored arguments. With a bool result the
/// callback says when the job is finished (KorTask); with none the job finishes after one call
/// (KorInstantTask). A job without a callback counts as finished.
template <class TResult, class... TArgs>
class KorTaskOf final : public ITask
{
    static_assert(sizeof...(TArgs) <= 5, "Tasks take up to five arguments");
    static_assert((std::is_default_constructible_v<TArgs> && ...),
                  "Task arguments are reset to their empty value on release");

public:
    using Process = std::function<TResult(TArgs...)>;

    explicit KorTaskOf(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    KorTaskOf& SetProcess(Process aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    KorTaskOf& SetArguments(TArgs... aArgs)
    {
        _args = std::tuple<TArgs...>(std::move(aArgs)...);
        return *this;
    }
    void SetIgnoreCycle(bool aIgnoreCycle) { _ignoreCycle = aIgnoreCycle; }

    bool Execute() override
    {
        if (!_process)
            return true;
        if constexpr (std::is_void_v<TResult>)
        {
            std::apply(_process, _args);
            return true;
        }
        else
            return std::apply(_process, _args);
    }
    void Release() override
    {
        _process = nullptr;
        _args = std::tuple<TArgs...>();
    }
    bool IgnoreCycle() const override { return _ignoreCycle; }

private:
    Process _process;
    std::tuple<TArgs...> _args;
    bool _ignoreCycle;
};
} // namespace Detail

/// A job called every frame until its callback returns true.
template <class... TArgs>
using KorTask = Detail::KorTaskOf<bool, TArgs...>;
/// A job whose callback runs once.
template <class... TArgs>
using KorInstantTask = Detail::KorTaskOf<void, TArgs...>;
} // namespace Korvane
