/*
 * Builds a small painted ground and hands out agents that shoot at it, for tests that need exact
 * texels. SetUp() puts the ground in the world, MakeAgent() adds a shooter above a chosen point,
 * and Passes() moves the clock and draws. Passes() calls neither the world's Update nor a physics
 * step, so a test that needs them has to run them itself.
 */
#pragma once

#include "tests/game/world/WorldTestFixture.h"

#include "game/world/common/ObjectTag.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/GroundSurface.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/painting/RectBrush.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <memory>

namespace WorldTest
{
/// A 20 × 20 ground (layer 8, tagged "Ground") with a 64-texel painter and physics, and paint
/// agents whose fire points look straight down.
class PaintingWorld : public Fixture
{
protected:
    static constexpr int GroundLayer = 8;

    void SetUp() override
    {
        Fixture::SetUp();
        tag = std::make_shared<Verdalune::ObjectTag>();
        tag->name = "Tags/Ground";
        auto ground = Detached("Ground");
        ground->SetLayer(GroundLayer);
        ground->SetTag("Ground");
        painter = ground->AddComponent<Verdalune::GroundPainter>();
        // 64 texels across 20 units make one texel 0.3125 units wide.
        painter->textureResolution = 64;
        painter->uvToWorld = 10;
        ground->AddComponent<Verdalune::GroundSurface>();
        ground->AddComponent<Platform::MeshCollider>();
        Live(std::move(ground));
    }

    /// An agent at aPosition (height 2) shooting straight down, with a brush of aSize texels.
    Verdalune::PaintAgent* MakeAgent(const Platform::Vector3& aPosition, int aSize = 2, float aAmount = 1.0f)
    {
        auto object = Detached("Agent");
        auto* agent = object->AddComponent<Verdalune::PaintAgent>();
        auto* brush = object->AddComponent<Verdalune::RectBrush>();
        brush->size = {aSize, aSize};
        brush->amount = aAmount;
        // The mask has one bit for each layer: 1 << 8 = 256 selects the ground's layer alone.
        agent->groundMask = 1 << GroundLayer;
        agent->targetTag = tag.get();
        auto firePoint = Detached("FirePoint");
        // A quarter turn about X tips the forward axis to point straight down.
        firePoint->GetTransform().SetLocalEulerAngles({90, 0, 0});
        object->AddChild(std::move(firePoint));
        object->GetTransform().SetPosition(aPosition + Platform::Vector3(0, 2, 0));
        Platform::SceneObject* live = Live(std::move(object));
        // Looked up after the object goes live, because the local pointer to the fire point was
        // moved into its parent above.
        agent->firePoint = live->FindChild("FirePoint");
        return agent;
    }

    /// Passes of the painter at 60 frames per second.
    void Passes(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            Frame();
            painter->Draw();
        }
    }

    Platform::PhysicsWorld physics{world};
    // Agents get a raw pointer to this tag, so the fixture keeps it alive.
    std::shared_ptr<Verdalune::ObjectTag> tag;
    Verdalune::GroundPainter* painter = nullptr;
};
} // namespace WorldTest
