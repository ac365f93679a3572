#pragma once

#include "platform/log/EngineLog.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WorldTest
{
/// A fresh world and clock per test, a quiet console, and the log entries written meanwhile.
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Time::Reset();
        Platform::Random::Seed(7);
        Platform::EngineLog::SetConsoleEnabled(false);
        _logListener = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aMessage, const void*)
            {
                if (aSeverity >= Platform::LogSeverity::Warning)
                    problems.emplace_back(aMessage);
            });
    }

    void TearDown() override
    {
        Platform::EngineLog::RemoveListener(_logListener);
        Platform::EngineLog::SetConsoleEnabled(true);
    }

    /// Starts a frame of aSeconds.
    static void Frame(float aSeconds = 1.0f / 60.0f) { Platform::Time::BeginFrame(aSeconds); }

    /// A detached object whose components can be set up before it goes live with Live().
    static std::unique_ptr<Platform::SceneObject> Detached(std::string aName)
    {
        return Platform::SceneObject::CreateDetached(std::move(aName));
    }
    Platform::SceneObject* Live(std::unique_ptr<Platform::SceneObject> aObject,
                                Platform::SceneObject* aParent = nullptr)
    {
        return world.Adopt(std::move(aObject), aParent);
    }

    /// A live "Main Camera" object tagged "MainCamera" with a camera, as the start-up scene has.
    Platform::Camera* AddMainCamera()
    {
        Platform::SceneObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        return cameraObject->AddComponent<Platform::Camera>();
    }

    Platform::World world;
    /// Warnings and errors written during the test.
    std::vector<std::string> problems;

private:
    int _logListener = 0;
};
} // namespace WorldTest
