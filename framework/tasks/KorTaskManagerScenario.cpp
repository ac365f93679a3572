#include "framework/tasks/KorTaskManagerScenario.h"

#include "framework/tasks/KorTaskManager.h"

#include <algorithm>

namespace Korvane
{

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

template <class TVisit>
void KorTaskManagerScenario::ForEachLastToFirst(TVisit aVisit)
{
    // Last to first, holding each manager while it runs: its step may drop the list's reference,
    // or take out managers listed before it, which shifts the rest down under the walk. Each
    // manager carries the number of the last walk that reached it, so none runs twice.
    const std::uint64_t walk = ++_walks;
    for (std::size_t i = _managers.size(); i-- > 0;)
    {
        if (i >= _managers.size())
            continue;
        std::shared_ptr<KorTaskManager> manager = _managers[i];
        if (manager->_lastWalk == walk)
            continue;
        manager->_lastWalk = walk;
        aVisit(*manager);
    }
}

void KorTaskManagerScenario::KillAll()
{
    ForEachLastToFirst([](KorTaskManager& aManager) { aManager.Kill(); });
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
    ForEachLastToFirst([](KorTaskManager& aManager) { aManager.Execute(); });
}
} // namespace Korvane
