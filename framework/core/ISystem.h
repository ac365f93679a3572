#pragma once

namespace Korvane
{
// A system implements ISystem and any of the nine pass interfaces; a scenario runs each pass
// over the systems that take part in it. The interfaces are independent of each other, so a
// system lists only the passes it needs.

class ISystem
{
public:
    virtual ~ISystem() = default;
    /// Right after the system is listed in a scenario.
    virtual void AddedToEngine() = 0;
    /// Right after the system is unlisted.
    virtual void RemovedFromEngine() = 0;
};

class IInitializeSystem
{
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0;
};

class IDeinitializeSystem
{
public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0;
};

class IExecuteSystem
{
public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0;
};

class IExecuteFixedSystem
{
public:
    virtual ~IExecuteFixedSystem() = default;
    virtual void ExecuteFixed() = 0;
};

class IExecuteLateSystem
{
public:
    virtual ~IExecuteLateSystem() = default;
    virtual void ExecuteLate() = 0;
};

class ICleanupSystem
{
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0;
};

class IEnableSystem
{
public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0;
};

class IDisableSystem
{
public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0;
};

class IResetSystem
{
public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0;
};
} // namespace Korvane
