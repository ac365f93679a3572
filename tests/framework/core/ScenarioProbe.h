/*
 * Gives tests systems whose calls can be followed: one logs its passes into a journal owned by the
 * test, the other only counts its runs. Probes that share a journal show the order of passes
 * across systems.
 */
#pragma once
// A system that takes part in every pass and writes each call into a shared journal.

#include "framework/core/ISystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CoreTest
{
class Probe : public Korvane::ISystem,
              public Korvane::IInitializeSystem,
              public Korvane::IDeinitializeSystem,
              public Korvane::IExecuteSystem,
              public Korvane::IExecuteFixedSystem,
              public Korvane::IExecuteLateSystem,
              public Korvane::ICleanupSystem,
              public Korvane::IEnableSystem,
              public Korvane::IDisableSystem,
              public Korvane::IResetSystem
{
public:
    // Keeps a pointer to the journal, which must outlive the probe.
    Probe(std::string aLabel, std::vector<std::string>& aJournal)
        : label(std::move(aLabel)), _journal(&aJournal)
    {
    }
    ~Probe() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    std::string label;
    /// Runs inside Execute, after the call is written down.
    std::function<void()> onExecute;
    // Optional; the destructor sets the target to true, so the flag must outlive the probe.
    bool* destroyed = nullptr;

    void AddedToEngine() override { Note("added"); }
    void RemovedFromEngine() override { Note("removed"); }
    void Initialize() override { Note("initialize"); }
    void Deinitialize() override { Note("deinitialize"); }
    void Execute() override
    {
        Note("execute");
        if (onExecute)
            onExecute();
    }
    void ExecuteFixed() override { Note("fixed"); }
    void ExecuteLate() override { Note("late"); }
    void Cleanup() override { Note("cleanup"); }
    void Enable() override { Note("enable"); }
    void Disable() override { Note("disable"); }
    void Reset() override { Note("reset"); }

private:
    // A probe labelled A writes `A:execute` when Execute is called.
    void Note(const char* aPass) { _journal->push_back(label + ":" + aPass); }

    std::vector<std::string>* _journal;
};

/// Takes part in Execute only.
class Runner : public Korvane::ISystem, public Korvane::IExecuteSystem
{
public:
    // Grows by one per Execute; the added and removed hooks leave it alone.
    int runs = 0;
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { ++runs; }
};

// Adds no behaviour, only a separate type derived from Runner.
class FastRunner : public Runner
{
};
} // namespace CoreTest
