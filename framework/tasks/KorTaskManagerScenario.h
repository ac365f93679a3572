#pragma once

#include "framework/core/KorScenario.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane
{
class KorTaskManager;

/// Drives every started manager in Auto mode, once per frame, last listed first, so a manager
/// may leave the list during its own step. It holds the managers it drives.
class KorTaskManagerScenario : public KorScenario
{
public:
    KorTaskManagerScenario() : KorScenario("Task Manager Scenario") {}

    using KorScenario::Add;
    using KorScenario::Remove;
    void Add(std::shared_ptr<KorTaskManager> aTaskManager);
    void Remove(KorTaskManager& aTaskManager);
    /// Kills every listed manager, last listed first.
    void KillAll();
    std::size_t ManagerCount() const { return _managers.size(); }
    bool Contains(const KorTaskManager& aTaskManager) const;

    /// Lets go of every listed manager.
    void RemovedFromEngine() override;
    void Execute() override;

private:
    template <class TVisit>
    void ForEachLastToFirst(TVisit aVisit);

    std::vector<std::shared_ptr<KorTaskManager>> _managers;
    std::uint64_t _walks = 0;
};
} // namespace Korvane
