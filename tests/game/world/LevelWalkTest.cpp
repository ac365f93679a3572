#include "tests/game/world/LevelHarness.h"

#include "framework/pools/KorPoolContainer.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/watergun/WaterBackpack.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Verdalune;
using Platform::Vector3;

namespace
{
/// Ten seconds of a walk round a loop inside the level, steered through the keyboard axes as a
/// player would hold the keys: ahead, right, back, left, and ahead again.
void ScriptWalk(Platform::ScriptedInput& aScript)
{
    aScript.Axis(0, "Vertical", 1)
        .Axis(90, "Vertical", 0)
        .Axis(90, "Horizontal", 1)
        .Axis(200, "Horizontal", 0)
        .Axis(200, "Vertical", -1)
        .Axis(330, "Vertical", 0)
        .Axis(330, "Horizontal", -1)
        .Axis(480, "Horizontal", 0)
        .Axis(480, "Vertical", 1);
}
} // namespace

TEST(LevelWalk, TenSecondsOfWalkingPaintAWetTrailAlongThePath)
{
    WorldTest::LevelHarness level;
    ASSERT_NE(level.level, nullptr) << (level.problems.empty() ? "" : level.problems.front());
    ASSERT_NE(level.painter, nullptr);
    ASSERT_NE(level.player, nullptr);
    ASSERT_NE(level.painter->Mask(), nullptr);
    ScriptWalk(level.script);

    std::vector<Vector3> path;
    int framesWithSplashes = 0;
    const Vector3 start = level.player->GetTransform().Position();
    for (int frame = 0; frame < 600; ++frame)
    {
        level.Frame();
        path.push_back(level.player->GetTransform().Position());
        if (Platform::SceneObject* pools = level.world.Find("eff_splash"))
            framesWithSplashes += pools->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_TRUE(level.problems.empty()) << level.problems.front();
    EXPECT_GT(framesWithSplashes, 100) << "splashes pop up around the walking character";

    // The character walked its loop, about 3.9 units a second at full keys, on the ground.
    float walked = glm::distance(start, path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        walked += glm::distance(path[i - 1], path[i]);
    EXPECT_GT(walked, 30.0f);
    for (const Vector3& point : path)
        ASSERT_NEAR(point.y, 0.0f, 0.2f);

    // Every wet texel lies near the path, and there are many of them, spread along the whole walk.
    // The static aim point lands about 3.4 units ahead of the character (the gun's reach, the
    // muzzle's height with the walk's bob, and its pitch), the dynamic one circles closer; the 9 × 9
    // brush adds 0.42 around either, and a texel 0.09 more.
    const Platform::Texture& mask = *level.painter->Mask();
    const int resolution = level.painter->textureResolution;
    int wetNear = 0, wetFar = 0;
    std::vector<int> wetPerStretch(6, 0);
    for (int py = 0; py < resolution; ++py)
        for (int px = 0; px < resolution; ++px)
        {
            if (mask.Pixels()[(static_cast<std::size_t>(py) * resolution + px) * 4] == 0)
                continue;
            const Vector3 texel = level.painter->TexelToWorld(px, py);
            float nearest = 1e9f;
            std::size_t nearestFrame = 0;
            for (std::size_t i = 0; i < path.size(); ++i)
            {
                const float d = glm::distance(Vector3(path[i].x, 0, path[i].z), texel);
                if (d < nearest)
                {
                    nearest = d;
                    nearestFrame = i;
                }
            }
            if (nearest < 4.25f)
            {
                ++wetNear;
                ++wetPerStretch[nearestFrame * wetPerStretch.size() / path.size()];
            }
            else
                ++wetFar;
        }
    EXPECT_EQ(wetFar, 0);
    EXPECT_GT(wetNear, 2000);
    for (std::size_t stretch = 0; stretch < wetPerStretch.size(); ++stretch)
        EXPECT_GT(wetPerStretch[stretch], 50) << "stretch " << stretch << " of the walk left no trail";

    // Splashes went back to their pool as they finished: a splash lasts half a second and one comes
    // every tenth of one, so the eight made at load were enough for sixty splashes.
    const Korvane::KorPoolContainer* splashes = Korvane::KorPool::GetContainer("eff_splash");
    ASSERT_NE(splashes, nullptr);
    EXPECT_LE(splashes->GrowCount(), 8);

    // The rocks claimed their footprints when the level started: painted, yet still dry.
    const int underRock = level.painter->GetPixel({(24.0f - 4.5f) / 48.0f, (24.0f - 1.5f) / 48.0f});
    EXPECT_EQ(level.painter->GetMaskValue(underRock), GroundPainter::PaintedPixel);
    EXPECT_EQ(level.painter->GetColor(underRock), 0);

    // Ten seconds of painting use about ten units: a quarter of the tank, which lasts a level.
    const auto* tank = level.player->GetComponent<WaterBackpack>();
    ASSERT_NE(tank, nullptr);
    EXPECT_NEAR(tank->maxCapacity - tank->currentCapacity, 9.5f, 1.5f);
    EXPECT_GT(tank->currentCapacity, tank->maxCapacity / 2);
}
