#pragma once
// A world with one scene and every static service fresh for every test.

#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>

class KorEngineFixture : public ::testing::Test
{
protected:
    KorEngineFixture()
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        world.CreateScene("Test");
    }

    ~KorEngineFixture() override { ResetStaticServices(); } // the systems go before the world

    /// One frame of aSeconds: the engine's execute pass, then the deferred destructions.
    void Frame(float aSeconds)
    {
        Platform::Time::BeginFrame(aSeconds);
        Korvane::KorEngine::Execute();
        world.FlushDestroyed();
    }

    /// A new live object with a KorEntity (not registered).
    Korvane::KorEntity& MakeEntity(const std::string& aName, Platform::SceneObject* aParent = nullptr)
    {
        return *world.CreateObject(aName, aParent)->AddComponent<Korvane::KorEntity>();
    }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    Platform::World world;
};
