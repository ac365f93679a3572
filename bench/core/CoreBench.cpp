// The entity core's hot paths against baselines measured in the same run.
//  1. Iteration: a simple system over 10 000 two-component nodes against a loop over a plain
//     vector of the same two component pointers doing the same work. Target: within 1.3x.
//  2. Lifecycle at 1k, 10k and 30k entities, five families live: registering and unregistering,
//     removing and re-adding one slot component (the frame's end carrying out the removal),
//     creating and destroying whole entity objects, and a level unload (unregister the level's
//     entities, destroy its scene) in one frame. Target: the per-entity cost flat in the count,
//     the 30k figure within 1.3x of the 1k one.
//  3. The same lifecycle in ReferenceRegistry (a sparse-set registry in the classic design,
//     bench/core/ReferenceRegistry.h): create + destroy of a two-component entity and remove +
//     emplace of one component. Target: our register + unregister and toggle within 4x of them.
//  4. One root-scenario execute pass over 15 systems with empty Execute. Target: < 1 us.
// The per-frame benchmarks (1 and 4) count allocations per iteration; warm, they must be 0.

#include "tests/common/CountingAllocator.h"

#include "bench/common/RatioReporter.h"
#include "bench/core/ReferenceRegistry.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorSimpleSystem.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Bench
{
class Health : public Platform::Component
{
    PLATFORM_COMPONENT(Health, Platform::Component)

public:
    float value = 100;
};

class Regen : public Platform::Component
{
    PLATFORM_COMPONENT(Regen, Platform::Component)

public:
    float rate = 0.5f;
};

class Speed : public Platform::Component
{
    PLATFORM_COMPONENT(Speed, Platform::Component)

public:
    float value = 1;
};
} // namespace Bench

PLATFORM_DEFINE_TYPE(Bench::Health, "Bench.Health", PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(Bench::Regen, "Bench.Regen", PLATFORM_FIELD(rate))
PLATFORM_DEFINE_TYPE(Bench::Speed, "Bench.Speed", PLATFORM_FIELD(value))

using namespace Korvane;
using Bench::Health;
using Bench::Regen;
using Bench::Speed;

namespace
{
constexpr int EntityCount = 10000;
constexpr float Step = 1.0f / 60.0f;

// The same work in both loops.
inline void Heal(Health& aHealth, const Regen& aRegen)
{
    aHealth.value += aRegen.rate * Step;
}

class RegenSystem : public KorStaticSimpleSystem<RegenSystem, Health, Regen>
{
public:
    void UpdateNode(Health* aHealth, Regen* aRegen) override { Heal(*aHealth, *aRegen); }
};

// The same system dispatching every node through the virtual UpdateNode.
class VirtualRegenSystem : public KorSimpleSystem<Health, Regen>
{
public:
    void UpdateNode(Health* aHealth, Regen* aRegen) override { Heal(*aHealth, *aRegen); }
};

class EmptySystem : public ISystem, public IExecuteSystem
{
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { benchmark::ClobberMemory(); }
};

struct Scene
{
    Platform::World world;
    std::vector<KorEntity*> entities;

    Scene()
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        KorEngine::ResetForTests();
        world.CreateScene("Bench");
    }
    ~Scene() { KorEngine::ResetForTests(); }

    void MakeEntities(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            Platform::SceneObject* object = world.CreateObject("Entity");
            object->AddComponent<Health>();
            object->AddComponent<Regen>();
            entities.push_back(object->AddComponent<KorEntity>());
        }
    }
};

void CountAllocations(benchmark::State& aState, long aBefore)
{
    aState.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(CountingAllocator::allocations - aBefore), benchmark::Counter::kAvgIterations);
}

// Both loops walk the very same components, in the same order. The system is held here too,
// so later benchmarks resetting the engine leave it (and its node list) alone.
struct SharedNodes
{
    Scene scene;
    std::shared_ptr<RegenSystem> system = std::make_shared<RegenSystem>();
    std::shared_ptr<VirtualRegenSystem> virtualSystem = std::make_shared<VirtualRegenSystem>();
    std::vector<std::pair<Health*, Regen*>> pairs;

    SharedNodes()
    {
        scene.MakeEntities(EntityCount);
        for (KorEntity* entity : scene.entities)
            KorEngine::AddEntity(*entity);
        KorEngine::Add(system, 0);
        KorEngine::Add(virtualSystem, 0);
        const auto nodes = KorEngine::GetNodes<RegenSystem::Node>();
        for (int i = 0; i < nodes->Count(); ++i)
            pairs.emplace_back((*nodes)[i]->Component1, (*nodes)[i]->Component2);
    }
};

SharedNodes& Shared()
{
    static SharedNodes shared;
    return shared;
}

template <class TSystem>
void WalkSystem(benchmark::State& aState, TSystem& aSystem)
{
    aSystem.Execute();
    const long before = CountingAllocator::allocations;
    for (auto _ : aState)
    {
        aSystem.Execute();
        benchmark::ClobberMemory();
    }
    CountAllocations(aState, before);
}

void BM_SimpleSystem(benchmark::State& aState)
{
    WalkSystem(aState, *Shared().system);
}

void BM_SimpleSystemVirtual(benchmark::State& aState)
{
    WalkSystem(aState, *Shared().virtualSystem);
}

void BM_PlainLoop(benchmark::State& aState)
{
    const std::vector<std::pair<Health*, Regen*>>& pairs = Shared().pairs;
    const long before = CountingAllocator::allocations;
    for (auto _ : aState)
    {
        for (std::size_t i = pairs.size(); i-- > 0;)
            Heal(*pairs[i].first, *pairs[i].second);
        benchmark::ClobberMemory();
    }
    CountAllocations(aState, before);
}

// Five live families: three that every entity matches, two that none does.
class HealthNode : public KorNode<>
{
public:
    Bench::Health* Health = nullptr;
    KOR_NODE(HealthNode, KorNode<>, KOR_SLOT(Health))
};

struct LiveFamilies
{
    std::shared_ptr<KorNodeList<HealthNode>> health = KorEngine::GetNodes<HealthNode>();
    std::shared_ptr<KorNodeList<KorNode<Regen>>> regen = KorEngine::GetNodes<KorNode<Regen>>();
    std::shared_ptr<KorNodeList<KorNode<Health, Regen>>> both = KorEngine::GetNodes<KorNode<Health, Regen>>();
    std::shared_ptr<KorNodeList<KorNode<Speed>>> speed = KorEngine::GetNodes<KorNode<Speed>>();
    std::shared_ptr<KorNodeList<KorNode<Health, Regen, Speed>>> all =
        KorEngine::GetNodes<KorNode<Health, Regen, Speed>>();
};

// The lifecycle passes are timed in this thread's CPU time: six helpers share the machine, and
// wall time would count the moments another process had the core.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Heap allocations per entity handled, over the timed parts of every pass.
void ReportAllocations(benchmark::State& aState, long aAllocations)
{
    aState.counters["allocs/entity"] =
        static_cast<double>(aAllocations) /
        (static_cast<double>(aState.iterations()) * static_cast<double>(aState.range(0)));
}

// Times one pass of aWork (manual time); main turns the times into per-entity figures.
template <class TWork>
void TimeLifecycle(benchmark::State& aState, TWork aWork)
{
    const long before = CountingAllocator::allocations;
    for (auto _ : aState)
    {
        const double start = ThreadSeconds();
        aWork();
        aState.SetIterationTime(ThreadSeconds() - start);
    }
    ReportAllocations(aState, CountingAllocator::allocations - before);
}

void BM_RegisterUnregister(benchmark::State& aState)
{
    Scene scene;
    LiveFamilies families;
    scene.MakeEntities(static_cast<int>(aState.range(0)));
    TimeLifecycle(aState,
                  [&]
                  {
                      for (KorEntity* entity : scene.entities)
                          KorEngine::AddEntity(*entity);
                      for (KorEntity* entity : scene.entities)
                          KorEngine::RemoveEntity(*entity);
                  });
    if (families.both->Count() != 0 || KorEngine::EntityCount() != 0)
        aState.SkipWithError("entities were left behind");
}

void BM_ComponentToggle(benchmark::State& aState)
{
    Scene scene;
    LiveFamilies families;
    scene.MakeEntities(static_cast<int>(aState.range(0)));
    for (KorEntity* entity : scene.entities)
        KorEngine::AddEntity(*entity);
    TimeLifecycle(aState,
                  [&]
                  {
                      for (KorEntity* entity : scene.entities)
                      {
                          entity->Remove<Regen>();
                          entity->Add<Regen>();
                      }
                      // The frame's end, which frees the removed components.
                      scene.world.FlushDestroyed();
                  });
    if (families.both->Count() != static_cast<int>(scene.entities.size()))
        aState.SkipWithError("the toggled entities lost their nodes");
}

void BM_CreateDestroyObjects(benchmark::State& aState)
{
    Scene scene;
    LiveFamilies families;
    const auto count = static_cast<std::size_t>(aState.range(0));
    std::vector<Platform::SceneObject*> objects;
    objects.reserve(count);
    TimeLifecycle(aState,
                  [&]
                  {
                      for (std::size_t i = 0; i < count; ++i)
                      {
                          Platform::SceneObject* object = scene.world.CreateObject("Entity");
                          object->AddComponent<Health>();
                          object->AddComponent<Regen>();
                          KorEngine::AddEntity(*object->AddComponent<KorEntity>());
                          objects.push_back(object);
                      }
                      for (Platform::SceneObject* object : objects)
                          scene.world.Destroy(*object);
                      scene.world.FlushDestroyed();
                      objects.clear();
                  });
    if (families.both->Count() != 0 || KorEngine::EntityCount() != 0)
        aState.SkipWithError("entities were left behind");
}

// A level of aState.range(0) entities under one container object in a scene of its own, as the
// game loads them; the unload is what the game does in one frame: unregister every entity under
// the container, then destroy the scene.
void BM_LevelUnload(benchmark::State& aState)
{
    Scene scene;
    LiveFamilies families;
    const auto count = aState.range(0);
    long allocations = 0;
    for (auto _ : aState)
    {
        Platform::Scene& level = scene.world.CreateScene("Level");
        Platform::SceneObject* container = scene.world.CreateObject("Entities", nullptr, &level);
        for (long i = 0; i < count; ++i)
        {
            Platform::SceneObject* object = scene.world.CreateObject("Entity", container);
            object->AddComponent<Health>();
            object->AddComponent<Regen>();
            object->AddComponent<KorEntity>();
        }
        KorEngine::AddEntitiesFromHierarchy(container->GetTransform());
        const long before = CountingAllocator::allocations;
        const double start = ThreadSeconds();
        KorEngine::RemoveEntitiesFromHierarchy(container->GetTransform());
        scene.world.DestroyScene(level);
        aState.SetIterationTime(ThreadSeconds() - start);
        allocations += CountingAllocator::allocations - before;
        scene.world.FlushDestroyed();
    }
    ReportAllocations(aState, allocations);
    if (families.both->Count() != 0 || KorEngine::EntityCount() != 0)
        aState.SkipWithError("entities were left behind");
}

// The reference registry keeps plain values, as such registries do.
struct RefHealth
{
    float value = 100;
};
struct RefRegen
{
    float rate = 0.5f;
};
using RefRegistry = Bench::ReferenceRegistry<RefHealth, RefRegen>;

void BM_RefCreateDestroy(benchmark::State& aState)
{
    RefRegistry registry;
    std::vector<Bench::RefEntity> entities(static_cast<std::size_t>(aState.range(0)));
    TimeLifecycle(aState,
                  [&]
                  {
                      for (Bench::RefEntity& entity : entities)
                      {
                          entity = registry.Create();
                          registry.Storage<RefHealth>().Emplace(entity);
                          registry.Storage<RefRegen>().Emplace(entity);
                      }
                      for (Bench::RefEntity entity : entities)
                          registry.Destroy(entity);
                      benchmark::ClobberMemory();
                  });
    if (registry.Alive() != 0 || registry.Storage<RefHealth>().Size() != 0)
        aState.SkipWithError("entities were left behind");
}

void BM_RefRemoveEmplace(benchmark::State& aState)
{
    RefRegistry registry;
    std::vector<Bench::RefEntity> entities(static_cast<std::size_t>(aState.range(0)));
    for (Bench::RefEntity& entity : entities)
    {
        entity = registry.Create();
        registry.Storage<RefHealth>().Emplace(entity);
        registry.Storage<RefRegen>().Emplace(entity);
    }
    TimeLifecycle(aState,
                  [&]
                  {
                      for (Bench::RefEntity entity : entities)
                      {
                          registry.Storage<RefRegen>().Remove(entity);
                          registry.Storage<RefRegen>().Emplace(entity);
                      }
                      benchmark::ClobberMemory();
                  });
    if (registry.Storage<RefRegen>().Size() != entities.size())
        aState.SkipWithError("the toggled entities lost their component");
}

void BM_RootPass15Systems(benchmark::State& aState)
{
    Scene scene;
    for (int i = 0; i < 15; ++i)
        KorEngine::Add<EmptySystem>(100 - i);
    KorEngine::Execute();
    const long before = CountingAllocator::allocations;
    for (auto _ : aState)
        KorEngine::Execute();
    CountAllocations(aState, before);
}

} // namespace

BENCHMARK(BM_SimpleSystem)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SimpleSystemVirtual)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);
#define LIFECYCLE(name)                                                                                      \
    BENCHMARK(name)                                                                                          \
        ->Arg(1000)                                                                                          \
        ->Arg(10000)                                                                                         \
        ->Arg(30000)                                                                                         \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Repetitions(5)
LIFECYCLE(BM_RegisterUnregister);
LIFECYCLE(BM_ComponentToggle);
LIFECYCLE(BM_CreateDestroyObjects);
LIFECYCLE(BM_LevelUnload);
LIFECYCLE(BM_RefCreateDestroy);
LIFECYCLE(BM_RefRemoveEmplace);
BENCHMARK(BM_RootPass15Systems)->Unit(benchmark::kNanosecond)->Repetitions(5);

namespace
{
constexpr int Counts[] = {1000, 10000, 30000};

// Per-entity nanoseconds of a lifecycle benchmark at aCount, or -1 when it did not run.
double PerEntity(const Bench::RatioReporter& aReporter, const char* aName, int aCount)
{
    const double time = aReporter.Find(std::string(aName) + "/" + std::to_string(aCount));
    return time > 0 ? time / aCount : -1.0;
}

const char* Verdict(bool aMet)
{
    return aMet ? "met" : "MISSED";
}

// Prints the three per-entity figures and checks that 30k stays within 1.3x of 1k.
bool PrintScaling(const Bench::RatioReporter& aReporter, const char* aLabel, const char* aName)
{
    const double small = PerEntity(aReporter, aName, Counts[0]);
    const double middle = PerEntity(aReporter, aName, Counts[1]);
    const double large = PerEntity(aReporter, aName, Counts[2]);
    if (small <= 0 || middle <= 0 || large <= 0)
        return false;
    std::printf("%-32s %8.1f %8.1f %8.1f ns/entity at 1k/10k/30k; 30k / 1k = %.2f (target <= 1.3): %s\n",
                aLabel, small, middle, large, large / small, Verdict(large / small <= 1.3));
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double system = reporter.Find("BM_SimpleSystem");
    const double plain = reporter.Find("BM_PlainLoop");
    const double virtualSystem = reporter.Find("BM_SimpleSystemVirtual");
    const double pass = reporter.Find("BM_RootPass15Systems");
    const double registering = PerEntity(reporter, "BM_RegisterUnregister", 10000);
    const double toggling = PerEntity(reporter, "BM_ComponentToggle", 10000);
    const double refCreate = PerEntity(reporter, "BM_RefCreateDestroy", 10000);
    const double refToggle = PerEntity(reporter, "BM_RefRemoveEmplace", 10000);
    const double unload = reporter.Find("BM_LevelUnload/10000");
    if (system <= 0 || plain <= 0 || pass <= 0 || registering <= 0 || toggling <= 0 || refCreate <= 0 ||
        refToggle <= 0 || unload <= 0)
    {
        std::printf("ratios: not all benchmarks ran (use no filter to check the targets)\n");
        return 0;
    }
    std::printf("simple system / plain loop       = %.3f (target <= 1.3): %s\n", system / plain,
                Verdict(system / plain <= 1.3));
    if (virtualSystem > 0)
        std::printf("virtual-dispatch system / plain  = %.3f\n", virtualSystem / plain);
    PrintScaling(reporter, "register + unregister", "BM_RegisterUnregister");
    PrintScaling(reporter, "component remove + re-add", "BM_ComponentToggle");
    PrintScaling(reporter, "object create + destroy", "BM_CreateDestroyObjects");
    PrintScaling(reporter, "level unload", "BM_LevelUnload");
    PrintScaling(reporter, "reference create + destroy", "BM_RefCreateDestroy");
    PrintScaling(reporter, "reference remove + emplace", "BM_RefRemoveEmplace");
    std::printf("register + unregister / reference create + destroy at 10k = %.2f (target <= 4): %s\n",
                registering / refCreate, Verdict(registering / refCreate <= 4));
    std::printf("component toggle / reference remove + emplace at 10k      = %.2f (target <= 4): %s\n",
                toggling / refToggle, Verdict(toggling / refToggle <= 4));
    std::printf("register + unregister at 10k = %.0f ns (guide about 150 ns), toggle = %.0f ns (guide about "
                "60 ns)\n",
                registering, toggling);
    std::printf("level unload of 10 000 entities in one frame = %.2f ms\n", unload / 1e6);
    std::printf("root pass over 15 empty systems  = %.1f ns (target < 1000): %s\n", pass,
                Verdict(pass < 1000));
    return 0;
}
