/*
 * Tests how painted ground turns into pooled grass fields. A spawn config picks a field template
 * by weight, the grass painter decides by density whether an announcement grows one and takes it
 * from the template's pool, and the field system raises the blades and lets the finished field
 * leave the engine. The tests announce by calling OnGroundPaint themselves, so nothing has to be
 * painted first. A pool has to be added before the painter that draws from it, because a painter
 * started with a pool missing is not ready. Engine, pools and random numbers are shared static
 * state, which the fixture resets around its tests.
 */
#include "common/KorEngineFixture.h"
#include "common/LogCapture.h"
#include "common/VectorAssertions.h"

#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/grass/Grass.h"
#include "game/world/grass/GrassFieldSystem.h"
#include "game/world/grass/GrassSpawnConfig.h"
#include "game/world/painting/GroundPainter.h"
#include "platform/log/EngineLog.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Platform::Vector3;
using Verdalune::Grass;
using Verdalune::GrassField;

// A field template of aBlades blades, each with a renderer, rising 1 unit along a straight curve.
std::unique_ptr<Platform::SceneObject> FieldTemplate(const std::string& aName, int aBlades)
{
    auto field = Platform::SceneObject::CreateDetached(aName);
    field->AddComponent<Korvane::KorEntity>();
    field->AddComponent<Korvane::KorPoolable>();
    field->AddComponent<GrassField>()->moveCurve = Platform::Curve::Linear(0, 0, 1, 1);
    for (int i = 0; i < aBlades; ++i)
    {
        auto blade = Platform::SceneObject::CreateDetached("Blade" + std::to_string(i));
        auto* grass = blade->AddComponent<Grass>();
        grass->rendererComponents.emplace_back(blade->AddComponent<Platform::MeshRenderer>());
        grass->hiddenPos = {0, -1, 0};
        field->AddChild(std::move(blade));
    }
    return field;
}

class GrassTest : public KorEngineFixture
{
protected:
    // A fixed seed makes the weighted and density draws repeat from run to run, so the tolerances
    // are met or missed the same way each time.
    GrassTest()
    {
        Platform::Random::Seed(9);
        Korvane::KorPool::Clear();
    }
    // The body runs before the members are destroyed, so the pools, which were given raw template
    // pointers, are cleared while _templates still owns those objects.
    ~GrassTest() override
    {
        Korvane::KorEngine::ResetForTests();
        Korvane::KorPool::Clear();
    }

    Platform::SceneObject* AddPool(const std::string& aName, int aBlades, int aSize)
    {
        // Growing the vector moves the unique_ptrs and not the objects, so template pointers
        // handed out for earlier pools stay valid.
        _templates.push_back(FieldTemplate(aName, aBlades));
        Korvane::KorPoolPreset::Item item;
        item.templateObject = _templates.back().get();
        item.initialSize = aSize;
        Korvane::KorPool::Add(item);
        return _templates.back().get();
    }

    // A small ground with a grass painter over aConfig, started and in the engine.
    Verdalune::GrassPainter* AddPainter(const Verdalune::GrassSpawnConfig* aConfig, float aDensity)
    {
        Korvane::KorEntity& ground = MakeEntity("Ground");
        ground.Object().AddComponent<Verdalune::GroundPainter>()->textureResolution = 16;
        auto* painter = ground.Object().AddComponent<Verdalune::GrassPainter>();
        painter->config = aConfig;
        painter->density = aDensity;
        // Config and density are set before this point because starting the painter checks the
        // config: a test below expects the warning, and a painter that is not ready, as soon as
        // this method returns.
        Korvane::KorEngine::AddEntity(ground);
        world.Update();
        return painter;
    }

    Verdalune::GrassSpawnConfig config;
    LogCapture warnings{LogCapture::Keep::Warnings};

private:
    std::vector<std::unique_ptr<Platform::SceneObject>> _templates;
};

TEST_F(GrassTest, TheSpawnConfigDrawsByWeight)
{
    Platform::SceneObject a("a");
    Platform::SceneObject b("b");
    config.configs = {{&a, 1}, {&b, 3}};
    int drawsOfB = 0;
    for (int i = 0; i < 4000; ++i)
        drawsOfB += config.GetRandomGrass() == &b ? 1 : 0;
    // Weight 3 of a total of 4 gives b a share of 0.75. Over 4000 draws the standard deviation is
    // about 0.007, so 0.03 leaves more than four of them.
    EXPECT_NEAR(drawsOfB / 4000.0, 0.75, 0.03);
    config.configs.clear();
    EXPECT_EQ(config.GetRandomGrass(), nullptr);
}

TEST_F(GrassTest, DensityIsTheShareOfAnnouncementsThatGrowAField)
{
    // 2000 fields exceed the 1000 announcements of a case, so a lower count comes from the density
    // and not from an empty pool.
    config.configs = {{AddPool("tuft", 1, 2000), 1}};
    struct Case
    {
        float density;
        double share;
        double tolerance;
    };
    for (const Case& c : {Case{0.3f, 0.3, 0.03}, Case{1.0f, 1.0, 0.0}})
    {
        auto* painter = AddPainter(&config, c.density);
        for (int i = 0; i < 1000; ++i)
            painter->OnGroundPaint(nullptr, {1, 0, 2});
        EXPECT_NEAR(painter->FieldCount() / 1000.0, c.share, c.tolerance) << c.density;
        painter->ReleaseGrass();
    }
}

TEST_F(GrassTest, BladesStart75MsApartAndTheFieldLeavesWhenTheSlowestHasRisen)
{
    config.configs = {{AddPool("tuft", 5, 1), 1}};
    Korvane::KorEngine::Add<Verdalune::GrassFieldSystem>(92);
    auto* painter = AddPainter(&config, 1);
    painter->OnGroundPaint(nullptr, {1, 0, 2});
    ASSERT_EQ(painter->FieldCount(), 1u);
    auto* field =
        Korvane::KorPool::GetContainer("tuft") != nullptr ? world.FindComponent<GrassField>() : nullptr;
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->grasses.size(), 5u);
    EXPECT_TRUE(field->Entity()->IsAddedToEngine());
    // Five blades have four gaps of 0.075 s, so the last waits 0.3 s longer than the first.
    EXPECT_FLOAT_EQ(field->grasses[4]->Delay() - field->grasses[0]->Delay(), 0.3f);
    // Placed within the offset of the announced point, at the painter's height.
    const Vector3 at = field->GetTransform().Position();
    EXPECT_LE(glm::length(Platform::Vector2(at.x - 1, at.z - 2)), 0.26f + 1e-4f);
    EXPECT_FLOAT_EQ(at.y, -0.25f);

    // The slowest blade takes at most 0.3 s of delay and 0.7 s of rise.
    int frames = 0;
    // The cap of 100 frames ends the loop if the field never leaves; the upper bound below then
    // fails.
    while (field->Entity()->IsAddedToEngine() && frames < 100)
    {
        Frame(0.02f);
        ++frames;
    }
    // At 0.02 s a frame the limits are more than 31.5 frames (15 of delay, 17.5 for a rise of 0.35
    // s, less one) and at most 51 (15 + 35 + 1).
    EXPECT_GT(frames, 0.3f / 0.02f + 0.35f / 0.02f - 1);
    EXPECT_LE(frames, 0.3f / 0.02f + 0.7f / 0.02f + 1);
    for (const Grass* grass : field->grasses)
        EXPECT_TRUE(grass->Object().ActiveSelf());
}

TEST_F(GrassTest, AnUnanimatedShowCompletesOnTheFirstTick)
{
    auto blade = FieldTemplate("one", 1);
    Platform::SceneObject* live = world.Adopt(std::move(blade));
    Grass* grass = live->GetComponentInChildren<Grass>(true);
    grass->visiblePos = {0, 0.5f, 0};
    grass->SetDelay(-1);
    EXPECT_FLOAT_EQ(grass->Delay(), 0);
    Platform::MaterialPropertyBlock block;
    grass->Show(false, 0.5f);
    // A tick of 0.01 s is far shorter than the 0.5 passed to Show, yet it has to report completion
    // and leave the offset at visiblePos itself, not at a point on the way up from hiddenPos.
    EXPECT_TRUE(grass->Tick(0.01f, Platform::Curve::Linear(0, 0, 1, 1), block));
    EXPECT_TRUE(grass->Object().ActiveSelf());
    const Platform::Vector4 offset =
        grass->rendererComponents[0]->PropertyBlock().GetVector(Grass::ShaderProperty());
    ExpectNear(Vector3(offset), Vector3(0, 0.5f, 0));
}

TEST_F(GrassTest, AnExhaustedPoolSpawnsNothingAndCleanupReturnsEveryField)
{
    config.configs = {{AddPool("tuft", 2, 3), 1}};
    Korvane::KorEngine::Add<Verdalune::GrassPainterSystem>(91);
    auto* painter = AddPainter(&config, 1);
    for (int i = 0; i < 10; ++i)
        painter->OnGroundPaint(nullptr, {0, 0, 0});
    EXPECT_EQ(painter->FieldCount(), 3u);
    const Korvane::KorPoolContainer* pool = Korvane::KorPool::GetContainer("tuft");
    ASSERT_NE(pool, nullptr);
    Korvane::KorEngine::Cleanup();
    EXPECT_EQ(painter->FieldCount(), 0u);
    // All three are free again, and hidden.
    for (int i = 0; i < 3; ++i)
        painter->OnGroundPaint(nullptr, {0, 0, 0});
    // Three fields can grow again only if Cleanup put all of them back, as the pool of three had
    // none to spare.
    EXPECT_EQ(painter->FieldCount(), 3u);
}

TEST_F(GrassTest, ASpawnConfigWithoutWeightOrPoolWarnsAndGrowsNothing)
{
    Platform::SceneObject* tuft = AddPool("tuft", 1, 4);
    Platform::SceneObject loose("loose");
    struct Case
    {
        std::vector<Verdalune::GrassConfig> configs;
        const char* named;
    };
    // The first two cases leave nothing to draw from, an empty list and a total weight of 0, so
    // the warning names the config. In the third the weights are fine but `loose` has no pool,
    // which keeps the painter from being ready although tuft has one.
    const Case cases[] = {{{}, "Verdalune/Grass"},
                          {{{tuft, 0}, {tuft, 0}}, "Verdalune/Grass"},
                          {{{tuft, 1}, {&loose, 1}}, "`loose`"}};
    for (const Case& c : cases)
    {
        warnings.clear();
        config.configs = c.configs;
        config.name = "Verdalune/Grass";
        auto* painter = AddPainter(&config, 1);
        EXPECT_FALSE(painter->IsReady());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("'Ground'"), std::string::npos) << warnings[0];
        painter->OnGroundPaint(nullptr, {0, 0, 0});
    }
}
} // namespace
