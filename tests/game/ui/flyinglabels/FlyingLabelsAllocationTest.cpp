// A pickup's number label costs no heap in play, even when a label first shows a longer number.
#include "tests/common/CountingAllocator.h"

#include "tests/game/ui/MenuFixture.h"

#include "game/ui/flyinglabels/FlyingLabel.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/flyinglabels/LabelKind.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"

#include <algorithm>

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
using FlyingLabelsAllocationTest = MenuFixture;

TEST_F(FlyingLabelsAllocationTest, ANumberShownForTheFirstTimeAllocatesNothing)
{
    Platform::SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 10, -10});
    cameraObject->AddComponent<Platform::Camera>();
    auto* labels = menu->Create<FlyingLabelsController>();
    const int pool =
        static_cast<int>(std::count_if(labels->Pool().begin(), labels->Pool().end(),
                                       [](FlyingLabel* aLabel) { return aLabel->kind == "Coin"; }));
    ASSERT_GT(pool, 0);
    // Every label of the pool shows at once and is laid out, then all are gone again; the
    // allocations of the spawns, frames and layouts are counted (not those of the draw list this
    // test builds for itself, which a window keeps from frame to frame).
    const auto round = [&](int aFirstValue)
    {
        long allocations = 0;
        for (int i = 0; i < pool; ++i)
        {
            const long before = CountingAllocator::allocations;
            labels->SpawnLabel(aFirstValue + i, {static_cast<float>(i) * 2, 1, 0}, LabelKind::Coin,
                               FlyingLabelsController::ValueMode::Replace);
            Step();
            for (FlyingLabel* label : labels->Pool())
                if (label->IsVisible())
                    label->GetComponent<Platform::UiLabel>()->PrintedSize();
            allocations += CountingAllocator::allocations - before;
        }
        const long before = CountingAllocator::allocations;
        Run(3);
        return allocations + CountingAllocator::allocations - before;
    };
    // Tweens and node lists grow to a full pool's worth on short numbers.
    round(1);
    ASSERT_EQ(labels->LabelsInUse(), 0);
    EXPECT_EQ(round(1234567890 - pool), 0);
    EXPECT_EQ(labels->LabelsInUse(), 0);
}
} // namespace
