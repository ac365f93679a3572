#pragma once
// A fresh world, engine, pool registry and log capture per test, and pooled templates made in code.

#include "common/LogCapture.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolable.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PoolTest : public ::testing::Test
{
protected:
    PoolTest()
    {
        Korvane::A::stripHtmlTags = true;
        // The tests read assertion messages, which release builds do not write by default.
        Korvane::A::writeAssertions = true;
        world.CreateScene("Test");
    }

    ~PoolTest() override
    {
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
        Platform::Assets::Clear();
        Korvane::A::stripHtmlTags = false;
        Korvane::A::writeAssertions = _writeAssertions;
    }

    /// A detached template named aName, with a KorPoolable unless told otherwise.
    Platform::SceneObject* MakeTemplate(const std::string& aName, bool aPoolable = true)
    {
        templates.push_back(Platform::SceneObject::CreateDetached(aName));
        if (aPoolable)
            templates.back()->AddComponent<Korvane::KorPoolable>();
        return templates.back().get();
    }

    static Korvane::KorPoolPreset::Item Item(Platform::SceneObject* aTemplate, int aInitialSize,
                                             bool aIsGrow = false, bool aIsLimit = false, int aMax = 0)
    {
        Korvane::KorPoolPreset::Item item;
        item.templateObject = aTemplate;
        item.initialSize = aInitialSize;
        item.isGrow = aIsGrow;
        item.isLimitCapacity = aIsLimit;
        item.maxCapacity = aMax;
        return item;
    }

    /// How many log lines contain aText.
    int Logged(const std::string& aText) const
    {
        int count = 0;
        for (const std::string& line : log)
            if (line.find(aText) != std::string::npos)
                ++count;
        return count;
    }

    /// One frame: updates (component Start among them), the engine's pass, routines, destruction.
    void Frame()
    {
        Platform::Time::BeginFrame(1.0f / 60.0f);
        world.Update();
        Korvane::KorEngine::Execute();
        Platform::Routines::Update();
        world.FlushDestroyed();
    }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    LogCapture log;
    Platform::World world;
    std::vector<std::unique_ptr<Platform::SceneObject>> templates;

private:
    bool _writeAssertions = Korvane::A::writeAssertions; // restored after the test
};
