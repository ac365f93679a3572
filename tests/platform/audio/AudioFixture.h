#pragma once
// Audio tests run on the null device unless they ask for more; warnings are collected.

#include "platform/audio/Audio.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AudioTest
{
class AudioFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        _listener = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aMessage, const void*)
            {
                if (aSeverity == Platform::LogSeverity::Warning)
                    warnings.emplace_back(aMessage);
            });
        Platform::Audio::OpenNull();
    }
    void TearDown() override
    {
        Platform::Audio::Close();
        Platform::EngineLog::RemoveListener(_listener);
        Platform::EngineLog::SetConsoleEnabled(true);
    }

    bool Warned(const std::string& aPart) const
    {
        for (const std::string& warning : warnings)
            if (warning.find(aPart) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> warnings;

private:
    int _listener = 0;
};
} // namespace AudioTest
