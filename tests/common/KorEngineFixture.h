#pragma once
// A world with one scene and a fresh entity engine and clock for every test.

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
        Platform::Time::Reset();
        Korvane::KorEngine::ResetForTests();
        world.CreateScene("Test");
    }

    ~KorEngineFixture() override
    {
        Korvane::KorEngine::ResetForTests();
        Platform::Time::Reset();
    }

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

    Platform::World world;
};
