#pragma once

namespace Korvane
{
/// One job of a KorTaskManager, called once per frame until it reports that it has finished.
class ITask
{
public:
    virtual ~ITask() = default;
    /// Runs one step; true when the job is finished.
    virtual bool Execute() = 0;
    /// Drops the job's callback and arguments; called when the manager lets the job go.
    virtual void Release() = 0;
    /// A job that ignores the cycle runs once even in a cycled manager.
    virtual bool IgnoreCycle() const = 0;
};
} // namespace Korvane
