#include "framework/tasks/KorTaskManagerScenario.h"

#include "framework/tasks/KorTaskManager.h"

#include <algorithm>

namespace Korvane
{
namespace
{
// Last to first, holding each manager while it runs: its step may drop the list's reference.
template <class TVisit>
void ForEachLastToFirst(const std::vector<std::shared_ptr<KorTaskManager>>& aManagers, TVisit aVisit)
{
    for (std::size_t i = aManagers.size(); i-- > 0;)
        if (i < aManagers.size())
        {
            std::shared_ptr<KorTaskManager> manager = aManagers[i];
            aVisit(*manager);
        }
}
} // namespace

void KorTaskManagerScenario::Add(std::shared_ptr<KorTaskManager> aTaskManager)
{
    if (aTaskManager != nullptr)
        _managers.push_back(std::move(aTaskManager));
}

void KorTaskManagerScenario::Remove(KorTaskManager& aTaskManager)
{
    const auto it =
        std::find_if(_managers.begin(), _managers.end(),
                     [&aTaskManager](const auto& aListed) { return aListed.get() == &aTaskManager; });
    if (it != _managers.end())
        _managers.erase(it);
}

void KorTaskManagerScenario::KillAll()
{
    ForEachLastToFirst(_managers, [](KorTaskManager& aManager) { aManager.Kill(); });
}

bool KorTaskManagerScenario::Contains(const KorTaskManager& aTaskManager) const
{
    return std::any_of(_managers.begin(), _managers.end(),
                       [&aTaskManager](const auto& aListed) { return aListed.get() == &aTaskManager; });
}

void KorTaskManagerScenario::RemovedFromEngine()
{
    _managers.clear();
}

void KorTaskManagerScenario::Execute()
{
    KorScenario::Execute();
    ForEachLastToFirst(_managers, [](KorTaskManager& aManager) { aManager.Execute(); });
}
} // namespace Korvane
