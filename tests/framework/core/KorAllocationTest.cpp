// Warm per-frame paths of the core allocate nothing: the pass walks, node list walks and the
// delayed-call walk while no call is added.

#include "CoreTestTypes.h"
#include "ScenarioProbe.h"
#include "common/CountingAllocator.h"
#include "common/KorEngineFixture.h"
#include "framework/core/KorDelayed.h"
#include "framework/core/KorScenario.h"
#include "framework/core/KorSimpleSystem.h"

#include <gtest/gtest.h>

using namespace Korvane;
using namespace CoreTest;

namespace
{
class ArmorSystem : public KorSimpleSystem<Health, Armor>
{
public:
    void UpdateNode(Health* aHealth, Armor* aArmor) override { aHealth->value += aArmor->value; }
};
} // namespace

using KorAllocationTest = KorEngineFixture;

// Builds a mixed load of 50 matching entities, plain systems, a nested scenario and delayed calls,
// so the measured frames cross each kind of walk.
TEST_F(KorAllocationTest, WarmFrameAllocatesNothing)
{
    for (int i = 0; i < 50; ++i)
    {
        KorEntity& entity = MakeEntity("E");
        entity.Add<Health>();
        entity.Add<Armor>();
        KorEngine::AddEntity(entity);
    }
    KorEngine::Add<ArmorSystem>(2);
    for (int i = 0; i < 10; ++i)
        KorEngine::Add<Runner>(i);
    auto nested = std::make_shared<KorScenario>("Nested");
    nested->Add<Runner>(0);
    KorEngine::Add(nested, 1);
    KorDelayed::Call(100, [] {});
    KorDelayed::Call(
        200, [](int) {}, 1)
        ->SetUpdate(true);
    // Runs one frame before counting starts, so that work done only on a first execute pass is not
    // charged to the warm frames.
    Frame(0.016f);

    // The counter runs from program start, so only the difference matters. It covers all ten
    // rounds of four passes together: a single allocation in any of them fails the test.
    const long before = CountingAllocator::allocations;
    for (int i = 0; i < 10; ++i)
    {
        Platform::Time::BeginFrame(0.016f);
        KorEngine::Execute();
        KorEngine::ExecuteFixed();
        KorEngine::ExecuteLate();
        KorEngine::Cleanup();
    }
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
}
