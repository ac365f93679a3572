// The entity core's hot paths against plain baselines measured in the same run.
//  1. A simple system over 10 000 two-component nodes against a loop over a plain vector of the
//     same two component pointers doing the same work. Target: within 1.5x. The work is a single
//     multiply-add, so the figure is mostly the walk's own cost: one virtual UpdateNode per node.
//  2. Registering and unregistering 10 000 entities while 5 families are live, against creating
//     and destroying the same scene objects alone. Reported as a ratio (no target).
//  3. One root-scenario execute pass over 15 systems with empty Execute. Target: < 1 us.
// The per-frame benchmarks (1 and 3) count allocations per iteration; warm, they must be 0.

#include "tests/common/CountingAllocator.h"

#include "bench/common/RatioReporter.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorSimpleSystem.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

void BM_RegisterUnregister(benchmark::State& aState)
{
    Scene scene;
    const auto families =
        std::make_tuple(KorEngine::GetNodes<HealthNode>(), KorEngine::GetNodes<KorNode<Regen>>(),
                        KorEngine::GetNodes<KorNode<Health, Regen>>(), KorEngine::GetNodes<KorNode<Speed>>(),
                        KorEngine::GetNodes<KorNode<Health, Regen, Speed>>());
    scene.MakeEntities(EntityCount);
    const long before = CountingAllocator::allocations;
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        for (KorEntity* entity : scene.entities)
            KorEngine::AddEntity(*entity);
        for (KorEntity* entity : scene.entities)
            KorEngine::RemoveEntity(*entity);
        const auto end = std::chrono::steady_clock::now();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Not a per-frame path: reported to show what a registration costs the heap.
    aState.counters["allocs/entity"] = static_cast<double>(CountingAllocator::allocations - before) /
                                       (static_cast<double>(aState.iterations()) * EntityCount);
    if (std::get<2>(families)->Count() != 0 || KorEngine::EntityCount() != 0)
        aState.SkipWithError("entities were left behind");
}

void BM_CreateDestroyObjects(benchmark::State& aState)
{
    Scene scene;
    std::vector<Platform::SceneObject*> objects;
    objects.reserve(EntityCount);
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < EntityCount; ++i)
        {
            Platform::SceneObject* object = scene.world.CreateObject("Entity");
            object->AddComponent<Health>();
            object->AddComponent<Regen>();
            object->AddComponent<KorEntity>();
            objects.push_back(object);
        }
        for (Platform::SceneObject* object : objects)
            scene.world.Destroy(*object);
        scene.world.FlushDestroyed();
        const auto end = std::chrono::steady_clock::now();
        objects.clear();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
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
BENCHMARK(BM_RegisterUnregister)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CreateDestroyObjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_RootPass15Systems)->Unit(benchmark::kNanosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double system = reporter.Find("BM_SimpleSystem");
    const double plain = reporter.Find("BM_PlainLoop");
    const double virtualSystem = reporter.Find("BM_SimpleSystemVirtual");
    const double registering = reporter.Find("BM_RegisterUnregister");
    const double objects = reporter.Find("BM_CreateDestroyObjects");
    const double pass = reporter.Find("BM_RootPass15Systems");
    if (system <= 0 || plain <= 0 || registering <= 0 || objects <= 0 || pass <= 0)
    {
        std::printf("ratios: not all benchmarks ran (use no filter to check the targets)\n");
        return 0;
    }
    std::printf("simple system / plain loop       = %.3f (target <= 1.5): %s\n", system / plain,
                system / plain <= 1.5 ? "met" : "MISSED");
    if (virtualSystem > 0)
        std::printf("virtual-dispatch system / plain  = %.3f\n", virtualSystem / plain);
    std::printf("register+unregister / objects    = %.3f\n", registering / objects);
    std::printf("root pass over 15 empty systems  = %.1f ns (target < 1000): %s\n", pass,
                pass < 1000 ? "met" : "MISSED");
    return 0;
}
