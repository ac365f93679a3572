#pragma once
// A world with a start-up scene, a fresh engine, pool registry and clock, an asset root of the
// test's own files, the real frame loop on the null backend, and the log captured.

#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace FlowTest
{
class FlowFixture : public ::testing::Test
{
protected:
    FlowFixture() : loop(world, backend)
    {
        Korvane::A::stripHtmlTags = true;
        Korvane::A::verbosity = Korvane::Verbosity::Verbose;
        // The tests read assertion texts, which release builds keep out of the log by default.
        _writeAssertions = Korvane::A::writeAssertions;
        Korvane::A::writeAssertions = true;
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();

        world.CreateScene("Main");
    }

    ~FlowFixture() override
    {
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
        Verdalune::SaveBoxLoader::Reset();
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Korvane::A::stripHtmlTags = false;
        Korvane::A::verbosity = Korvane::Verbosity::Normal;
        Korvane::A::writeAssertions = _writeAssertions;
    }

    /// Writes aText to <root>/aResourcePath.json.
    void Write(const std::string& aResourcePath, const std::string& aText) const
    {
        assets.Write(aResourcePath, aText);
    }

    /// Makes <root>/aFolder point at the shipped assets' folder of that name.
    void LinkShipped(const std::string& aFolder) const
    {
        std::filesystem::create_directory_symlink(
            std::filesystem::path(VERDALUNE_SOURCE_DIR "/assets") / aFolder, root / aFolder);
    }

    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            loop.RunFrame(1.0f / 60.0f);
    }

    /// Runs frames until aDone holds (checked after each frame); false after aMaxFrames.
    bool RunUntil(const std::function<bool()>& aDone, int aMaxFrames = 600)
    {
        for (int i = 0; i < aMaxFrames; ++i)
        {
            loop.RunFrame(1.0f / 60.0f);
            if (aDone())
                return true;
        }
        return false;
    }

    int Logged(const std::string& aText) const
    {
        int count = 0;
        for (const std::string& line : log)
            count += line.find(aText) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string Joined() const { return log.Joined(); }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    ScopedAssetRoot assets;       // the test's own files
    const std::filesystem::path& root = assets.Path();
    LogCapture log;
    Platform::World world;
    Platform::NullBackend backend;
    Platform::FrameLoop loop;

private:
    bool _writeAssertions = true;
};

/// Runs aCommand with the shell, returning its exit status and what it wrote (both streams).
inline int RunChild(const std::string& aCommand, std::string& aOutput)
{
    aOutput.clear();
    FILE* pipe = popen((aCommand + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        aOutput.append(buffer, read);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace FlowTest
