/*
 * Checks that a painter in steady use makes no counted allocation while a brush adds requests,
 * passes work them and listeners are told. The same walk runs twice: the first lets the containers
 * grow, and the allocation count may not change during the second.
 */
#include "tests/common/CountingAllocator.h"

#include "tests/game/world/WorldTestFixture.h"

#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/RectBrush.h"

using namespace Verdalune;

namespace
{
class GroundPainterAllocation : public WorldTest::Fixture
{
};
} // namespace

TEST_F(GroundPainterAllocation, WarmPassesAndShotsAllocateNothing)
{
    auto object = Detached("Ground");
    auto* painter = object->AddComponent<GroundPainter>();
    painter->textureResolution = 128;
    Live(std::move(object));
    auto brushObject = Detached("Brush");
    auto* brush = brushObject->AddComponent<RectBrush>();
    brush->size = {3, 3};

    // A walk that keeps adding blocks while older ones finish, so the list both grows and drains.
    int heard = 0;
    struct Counter
    {
        int* count;
        void OnPainted(PaintAgent*, const Platform::Vector3&) { ++*count; }
    } counter{&heard};
    painter->AddListener(GroundPaintDelegate::Bind<&Counter::OnPainted>(&counter));
    const auto walk = [&](int aFrames)
    {
        for (int frame = 0; frame < aFrames; ++frame)
        {
            Frame();
            // t sweeps from 0 to 599/600 and restarts, so 1200 frames trace the curve twice; u
            // stays within 0.2 to 0.8 and v within 0.3 to 0.7, inside the mask.
            const float t = static_cast<float>(frame % 600) / 600.0f;
            brush->Paint(*painter, nullptr, {0.2f + 0.6f * t, 0.5f + 0.2f * std::sin(t * 12.0f)});
            painter->Draw();
        }
    };
    walk(1200); // warm: the list reaches its largest size
    const long before = CountingAllocator::allocations;
    walk(1200);
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_GT(heard, 0);
}
