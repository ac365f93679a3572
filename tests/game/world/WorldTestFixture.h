#pragma once

#include "common/LogCapture.h"
#include "common/StaticServices.h"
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
/// A fresh world and static services per test, a quiet console, and the warnings and errors
/// written meanwhile.
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override { Platform::Random::Seed(7); }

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

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    /// Warnings and errors written during the test.
    LogCapture problems{LogCapture::Keep::Problems};
    Platform::World world;
};
} // namespace WorldTest
