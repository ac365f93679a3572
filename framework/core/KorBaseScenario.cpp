/*
 * Keeps a scenario's systems in one priority list per pass and runs the passes over them. Add puts
 * a system into the list of each interface it implements, Remove takes it out again, and the pass
 * methods hand their list to Walk. While the scenario is locked, both only append to _pending,
 * which the last Unlock replays through them. Systems removed in the middle of a walk wait in
 * _retired until the outermost walk ends.
 */
#include "framework/core/KorBaseScenario.h"

namespace Korvane
{
KorBaseScenario::KorBaseScenario(std::string aName) : _name(std::move(aName)) {}

KorBaseScenario::~KorBaseScenario() = default;

// A pass may start another pass of the same scenario, so only the guard that brings the count back
// to 0 may free systems; an outer walk could still be inside one of them.
KorBaseScenario::WalkGuard::~WalkGuard()
{
    if (--scenario._walking == 0 && !scenario._retired.empty())
        scenario._retired.clear();
}

// A system that lacks the interface is skipped. With priorities 0, 5, 5, 9 in the list, a new 5
// goes in at index 3, just before the 9.
template <class TInterface>
void KorBaseScenario::Insert(std::vector<KorPriorityPair<TInterface>>& aList, ISystem& aSystem, int aPriority)
{
    auto* system = dynamic_cast<TInterface*>(&aSystem);
    if (system == nullptr)
        return;
    // After every pair of the same priority: what a stable sort of the appended list gives.
    const auto at = std::upper_bound(aList.begin(), aList.end(), aPriority,
                                     [](int aValue, const KorPriorityPair<TInterface>& aPair)
                                     { return aValue < aPair.Priority(); });
    aList.insert(at, KorPriorityPair<TInterface>(system, aPriority));
}

// The cast yields the same interface pointer that Insert stored, so comparing addresses is enough.
// A system listed twice loses both entries.
template <class TInterface>
void KorBaseScenario::Erase(std::vector<KorPriorityPair<TInterface>>& aList, ISystem& aSystem)
{
    auto* system = dynamic_cast<TInterface*>(&aSystem);
    if (system == nullptr)
        return;
    std::erase_if(aList,
                  [system](const KorPriorityPair<TInterface>& aPair) { return aPair.System() == system; });
}

ISystem* KorBaseScenario::Add(std::shared_ptr<ISystem> aSystem, int aPriority)
{
    ISystem* system = aSystem.get();
    if (system == nullptr)
        return nullptr;
    if (IsLocked())
    {
        // The recorded entry owns the system, so the returned pointer stays valid while the
        // addition waits.
        _pending.push_back(Pending{std::move(aSystem), aPriority, PendingChange::Add});
        return system;
    }
    _owned.push_back(std::move(aSystem));
    Insert(_systems, *system, aPriority);
    Insert(_initializeSystems, *system, aPriority);
    Insert(_deinitializeSystems, *system, aPriority);
    Insert(_disableSystems, *system, aPriority);
    Insert(_enableSystems, *system, aPriority);
    Insert(_executeSystems, *system, aPriority);
    Insert(_executeFixedSystems, *system, aPriority);
    Insert(_executeLateSystems, *system, aPriority);
    Insert(_cleanupSystems, *system, aPriority);
    Insert(_resetSystems, *system, aPriority);
    // Runs after the last insertion, so the hook already finds the system through Get and in its
    // pass lists.
    system->AddedToEngine();
    return system;
}

std::shared_ptr<ISystem> KorBaseScenario::FindOwner(ISystem* aSystem) const
{
    for (const std::shared_ptr<ISystem>& owned : _owned)
        if (owned.get() == aSystem)
            return owned;
    // Lets a system be removed under the same lock that recorded its addition.
    for (const Pending& pending : _pending)
        if (pending.change == PendingChange::Add && pending.system.get() == aSystem)
            return pending.system;
    return nullptr;
}

std::shared_ptr<ISystem> KorBaseScenario::Remove(ISystem* aSystem)
{
    // This copy keeps the system alive after its _owned entries are erased; the casts in Erase and
    // the RemovedFromEngine call still need it.
    std::shared_ptr<ISystem> owner = FindOwner(aSystem);
    if (owner == nullptr)
        return nullptr;
    if (IsLocked())
    {
        _pending.push_back(Pending{owner, 0, PendingChange::Remove});
        return owner;
    }
    const bool listed =
        std::erase_if(_owned, [aSystem](const auto& aOwned) { return aOwned.get() == aSystem; }) > 0;
    if (!listed)
        return owner; // recorded for addition, not listed yet: nothing to unlist
    Erase(_systems, *aSystem);
    Erase(_initializeSystems, *aSystem);
    Erase(_deinitializeSystems, *aSystem);
    Erase(_disableSystems, *aSystem);
    Erase(_enableSystems, *aSystem);
    Erase(_executeSystems, *aSystem);
    Erase(_executeFixedSystems, *aSystem);
    Erase(_executeLateSystems, *aSystem);
    Erase(_cleanupSystems, *aSystem);
    Erase(_resetSystems, *aSystem);
    if (_walking > 0)
        _retired.push_back(owner);
    aSystem->RemovedFromEngine();
    return owner;
}

void KorBaseScenario::Unlock()
{
    // Locks nest: after two Lock calls the first Unlock leaves the count at 1 and applies nothing.
    // The reset to 0 below keeps a surplus Unlock from cancelling a later Lock.
    if (--_lockCount > 0)
        return;
    _lockCount = 0;
    ApplyPending();
}

void KorBaseScenario::ApplyPending()
{
    // Add and Remove record instead of applying while locked, so the replay is also given a lock
    // test.
    Detail::ReplayPending(
        _pending, _applying,
        [this](const Pending& aEntry)
        {
            if (aEntry.change == PendingChange::Add)
                Add(aEntry.system, aEntry.priority);
            else
                Remove(aEntry.system.get());
        },
        [this] { return IsLocked(); });
}

void KorBaseScenario::Initialize()
{
    Walk(_initializeSystems, [](IInitializeSystem& aSystem) { aSystem.Initialize(); });
}

void KorBaseScenario::Deinitialize()
{
    Walk(_deinitializeSystems, [](IDeinitializeSystem& aSystem) { aSystem.Deinitialize(); });
}

void KorBaseScenario::Reset()
{
    Walk(_resetSystems, [](IResetSystem& aSystem) { aSystem.Reset(); });
}

void KorBaseScenario::Execute()
{
    // The flag is read once, before the walk, so a system that disables the scenario here does not
    // cut the current pass short.
    if (_enabled)
        Walk(_executeSystems, [](IExecuteSystem& aSystem) { aSystem.Execute(); });
}

void KorBaseScenario::ExecuteFixed()
{
    if (_enabled)
        Walk(_executeFixedSystems, [](IExecuteFixedSystem& aSystem) { aSystem.ExecuteFixed(); });
}

void KorBaseScenario::ExecuteLate()
{
    if (_enabled)
        Walk(_executeLateSystems, [](IExecuteLateSystem& aSystem) { aSystem.ExecuteLate(); });
}

void KorBaseScenario::Cleanup()
{
    if (_enabled)
        Walk(_cleanupSystems, [](ICleanupSystem& aSystem) { aSystem.Cleanup(); });
}

void KorBaseScenario::Disable()
{
    // The flag changes after the walk, so systems still see the old state in their Disable; if one
    // throws, the flag stays as it was.
    Walk(_disableSystems, [](IDisableSystem& aSystem) { aSystem.Disable(); });
    _enabled = false;
}

void KorBaseScenario::Enable()
{
    // Until this walk ends, a scenario that was disabled still ignores Execute and the other
    // guarded passes.
    Walk(_enableSystems, [](IEnableSystem& aSystem) { aSystem.Enable(); });
    _enabled = true;
}
} // namespace Korvane
