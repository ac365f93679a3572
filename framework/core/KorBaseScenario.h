#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorPriorityPair.h"
#include "framework/core/PendingChange.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvane
{
/// An ordered container of systems that is itself a system with every pass, so scenarios nest.
/// Every pass list is sorted by ascending priority and walked from the last entry down, so the
/// highest priority runs first and, among equal priorities, the system added later runs first.
/// A scenario owns its systems. While locked, additions and removals are recorded and applied
/// in order by the Unlock that releases the last lock.
class KorBaseScenario : public ISystem,
                        public IInitializeSystem,
                        public IDeinitializeSystem,
                        public IExecuteSystem,
                        public IExecuteFixedSystem,
                        public IExecuteLateSystem,
                        public ICleanupSystem,
                        public IEnableSystem,
                        public IDisableSystem,
                        public IResetSystem
{
public:
    explicit KorBaseScenario(std::string aName);
    KorBaseScenario(const KorBaseScenario&) = delete;
    KorBaseScenario& operator=(const KorBaseScenario&) = delete;
    ~KorBaseScenario() override;

    const std::string& Name() const { return _name; }
    bool IsLocked() const { return _lockCount > 0; }
    bool IsEnabled() const { return _enabled; }

    /// Makes a T with its parameterless constructor and adds it; the scenario owns it.
    template <class T>
    T* Add(int aPriority)
    {
        static_assert(std::is_base_of_v<ISystem, T>, "Only systems can be added to a scenario");
        std::shared_ptr<T> system = std::make_shared<T>();
        T* raw = system.get();
        Add(std::move(system), aPriority);
        return raw;
    }
    /// Lists aSystem in every pass it implements and calls its AddedToEngine (recorded instead
    /// while locked). Adding one system twice lists it twice. Returns aSystem.
    virtual ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority);
    /// Unlists aSystem everywhere and calls its RemovedFromEngine (recorded instead while locked);
    /// a system that is not listed is left alone. Returns the system, so the caller may keep it,
    /// or null when the scenario does not have it. A system removed during a pass of this
    /// scenario is kept alive until the pass ends.
    virtual std::shared_ptr<ISystem> Remove(ISystem* aSystem);

    /// The first system, in ascending priority (ties in order of addition), that is a T or
    /// derives from it; null when there is none.
    template <class T>
    T* Get() const
    {
        for (const KorPriorityPair<ISystem>& pair : _systems)
            if (T* system = dynamic_cast<T*>(pair.System()))
                return system;
        return nullptr;
    }
    /// Removes what Get<T>() finds; null when there is none.
    template <class T>
    std::shared_ptr<T> Remove()
    {
        T* found = Get<T>();
        return found != nullptr ? std::dynamic_pointer_cast<T>(Remove(found)) : nullptr;
    }

    void Lock() { ++_lockCount; }
    void Unlock();
    /// Applies the recorded changes through the virtual Add and Remove, in recorded order.
    void ApplyPending();

    /// Derived scenarios add and remove their systems here.
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    /// Always run.
    void Initialize() override;
    void Deinitialize() override;
    void Reset() override;
    /// Run only while enabled.
    void Execute() override;
    void ExecuteFixed() override;
    void ExecuteLate() override;
    void Cleanup() override;
    /// Run the disable (enable) list, then clear (set) the enabled flag, whatever it was.
    void Disable() override;
    void Enable() override;

protected:
    // The pass walk: the length is read once, the list before every step, so a system that
    // removes itself (or one after it) leaves the rest of the walk as it was, and one added
    // below the current position shifts the rest by one. Positions past the end are skipped.
    template <class TInterface, class TCall>
    void Walk(std::vector<KorPriorityPair<TInterface>>& aList, TCall aCall);

    std::vector<KorPriorityPair<IInitializeSystem>>& InitializeSystems() { return _initializeSystems; }
    std::vector<KorPriorityPair<IExecuteSystem>>& ExecuteSystems() { return _executeSystems; }

private:
    struct Pending
    {
        std::shared_ptr<ISystem> system;
        int priority;
        PendingChange change;
    };

    // Ends a walk even when a system throws; systems removed during the walk are freed once the
    // outermost walk is over.
    struct WalkGuard
    {
        explicit WalkGuard(KorBaseScenario& aScenario) : scenario(aScenario) { ++scenario._walking; }
        ~WalkGuard();
        KorBaseScenario& scenario;
    };

    template <class TInterface>
    static void Insert(std::vector<KorPriorityPair<TInterface>>& aList, ISystem& aSystem, int aPriority);
    template <class TInterface>
    static void Erase(std::vector<KorPriorityPair<TInterface>>& aList, ISystem& aSystem);
    std::shared_ptr<ISystem> FindOwner(ISystem* aSystem) const;

    int _lockCount = 0;
    bool _enabled = true;
    std::vector<KorPriorityPair<ISystem>> _systems;
    std::vector<KorPriorityPair<IInitializeSystem>> _initializeSystems;
    std::vector<KorPriorityPair<IDeinitializeSystem>> _deinitializeSystems;
    std::vector<KorPriorityPair<IExecuteSystem>> _executeSystems;
    std::vector<KorPriorityPair<IExecuteFixedSystem>> _executeFixedSystems;
    std::vector<KorPriorityPair<IExecuteLateSystem>> _executeLateSystems;
    std::vector<KorPriorityPair<IEnableSystem>> _enableSystems;
    std::vector<KorPriorityPair<IDisableSystem>> _disableSystems;
    std::vector<KorPriorityPair<ICleanupSystem>> _cleanupSystems;
    std::vector<KorPriorityPair<IResetSystem>> _resetSystems;
    std::vector<Pending> _pending;
    std::string _name;

    std::vector<std::shared_ptr<ISystem>> _owned;   // one entry per listing
    std::vector<std::shared_ptr<ISystem>> _retired; // removed during a walk
    int _walking = 0;
    bool _applying = false;
};

template <class TInterface, class TCall>
void KorBaseScenario::Walk(std::vector<KorPriorityPair<TInterface>>& aList, TCall aCall)
{
    WalkGuard guard(*this);
    for (std::size_t i = aList.size(); i-- > 0;)
        if (i < aList.size())
            aCall(*aList[i].System());
}
} // namespace Korvane
