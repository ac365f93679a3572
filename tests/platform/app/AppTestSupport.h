#pragma once
// A backend and a component that write what the frame loop does into one journal, and a
// fixture that leaves the frame clock, tweens, routines and hooks as it found them.

#include "common/PlatformServices.h"
#include "platform/app/AppBackend.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Routines.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AppTest
{
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

class JournalBackend : public Platform::AppBackend
{
public:
    bool keepRunning = true;
    bool PollEvents() override
    {
        Journal().push_back("PollEvents");
        return keepRunning;
    }
    void Render() override { Journal().push_back("Render"); }
    void Present() override { Journal().push_back("Present"); }
    int Width() const override { return 100; }
    int Height() const override { return 200; }
};

/// Writes its hooks into the journal; destroys itself in its second LateUpdate.
class HookRecorder : public Platform::Component
{
    PLATFORM_COMPONENT(HookRecorder, Platform::Component)
    int lateUpdates = 0;
    void Start() override { Journal().push_back("Start"); }
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override
    {
        Journal().push_back("LateUpdate");
        if (++lateUpdates == 2)
            Platform::World::Current().Destroy(*this);
    }
    void OnDestroy() override { Journal().push_back("OnDestroy"); }
};

class AppFixture : public testing::Test
{
protected:
    AppFixture() { Reset(); }
    ~AppFixture() override { Reset(); }

    static void Reset()
    {
        ResetPlatformServices();
        Journal().clear();
        Platform::EngineLog::SetConsoleEnabled(false);
    }
};
} // namespace AppTest
