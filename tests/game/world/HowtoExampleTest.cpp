// The worked example of docs/howto.md, built and run: a data asset, a component with a field
// table, a node type, a system at a priority, and a template that puts them together. If this
// test needs changing, change the page with it.

#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorSimpleSystem.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Howto
{
// 1. A data asset: settings shared by every bobbing object that points at it.
class BobSettings : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(BobSettings, Platform::DataAsset)

public:
    float height = 0.5f; // metres above and below the rest height
};

// 2. A component: data on an object, with a field table so files can set it.
class Bob : public Platform::Component
{
    PLATFORM_COMPONENT(Bob, Platform::Component)

public:
    float speed = 1;                       // radians per second
    const BobSettings* settings = nullptr; // data assets are plain pointers: the cache keeps them

    float restHeight = 0; // not in the field table: set at run time
    float phase = 0;
};

// 3. A node: the components of one entity that the system needs.
class BobNode : public Korvane::KorNode<>
{
public:
    Bob* Bobbing = nullptr;

    KOR_NODE(BobNode, Korvane::KorNode<>, KOR_SLOT(Bobbing))
};

// 4. A system: walks the node list every frame.
class BobSystem : public Korvane::KorNodeListSystem<BobNode>
{
public:
    void Execute() override
    {
        const float deltaTime = Platform::Time::DeltaTime();
        ForEachNode(
            [deltaTime](BobNode& aNode)
            {
                Bob& bob = *aNode.Bobbing;
                const float height = bob.settings != nullptr ? bob.settings->height : 0.0f;
                bob.phase += bob.speed * deltaTime;
                Platform::Transform& transform = bob.GetTransform();
                Platform::Vector3 position = transform.LocalPosition();
                position.y = bob.restHeight + height * std::sin(bob.phase);
                transform.SetLocalPosition(position);
            });
    }
};
} // namespace Howto

PLATFORM_DEFINE_TYPE(Howto::BobSettings, "HowtoBobSettings", PLATFORM_FIELD(height).Range(0, 10))
PLATFORM_DEFINE_TYPE(Howto::Bob, "HowtoBob", PLATFORM_FIELD(speed).Min(0), PLATFORM_FIELD(settings))

namespace
{
// 5. A template and a data asset in files, as under assets/.
const char* const kSettingsFile = R"({"asset": {"type": "HowtoBobSettings", "fields": {"height": 2}}})";
const char* const kBuoyFile = R"({"objects": [{
  "name": "Buoy",
  "components": [
    {"type": "KorEntity"},
    {"type": "HowtoBob", "fields": {"speed": 3.14159265, "settings": "Howto/BobSettings"}}
  ]
}]})";

class HowtoExample : public ::testing::Test
{
protected:
    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    ScopedAssetRoot assets;
    LogCapture problems{LogCapture::Keep::Problems};
    Platform::World world;

    ~HowtoExample() override { ResetStaticServices(); } // the system goes before the world
};
} // namespace

TEST_F(HowtoExample, TheTemplatesBuoyBobsWithItsSettings)
{
    assets.Write("Howto/BobSettings", kSettingsFile);
    assets.Write("Howto/Buoy", kBuoyFile);
    world.CreateScene("Test");

    const Platform::SceneObject* buoyTemplate = Platform::Assets::LoadTemplate("Howto/Buoy");
    ASSERT_NE(buoyTemplate, nullptr) << problems.Joined();
    Platform::SceneObject* buoy = world.Instantiate(*buoyTemplate);
    Howto::Bob* bob = buoy->GetComponent<Howto::Bob>();
    ASSERT_NE(bob, nullptr);
    ASSERT_NE(bob->settings, nullptr);
    EXPECT_FLOAT_EQ(bob->settings->height, 2);

    // 6. The system at its priority (higher runs first), the entity in the engine.
    Korvane::KorEngine::Add<Howto::BobSystem>(50);
    Korvane::KorEngine::AddEntity(*buoy->GetComponent<Korvane::KorEntity>());

    // Half a second at speed pi is a quarter turn: the top of the swing.
    for (int frame = 0; frame < 30; ++frame)
    {
        Platform::Time::BeginFrame(1.0f / 60.0f);
        Korvane::KorEngine::Execute();
    }
    EXPECT_NEAR(buoy->GetTransform().LocalPosition().y, 2.0f, 1e-3f);
    EXPECT_TRUE(problems.empty()) << problems.Joined();
}

TEST_F(HowtoExample, AHeightOutOfItsRangeIsRefusedWithTheFieldNamed)
{
    assets.Write("Howto/BobSettings", R"({"asset": {"type": "HowtoBobSettings", "fields": {"height": 11}}})");
    EXPECT_EQ(Platform::Assets::Load<Howto::BobSettings>("Howto/BobSettings"), nullptr);
    EXPECT_TRUE(problems.Contains("height")) << problems.Joined();
}
