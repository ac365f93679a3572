#pragma once

#include "platform/log/EngineLog.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A float property that records every value written to it.
struct RecordedFloat
{
    float value = 0;
    std::vector<float> writes;

    Platform::Tween::FloatGetterDelegate Getter()
    {
        return [this] { return value; };
    }
    Platform::Tween::FloatSetterDelegate Setter()
    {
        return [this](float aValue)
        {
            value = aValue;
            writes.push_back(aValue);
        };
    }
};

/// Starts every test with no live tween and collects the warnings logged meanwhile.
class TweenFixture : public testing::Test
{
protected:
    std::vector<std::string> warnings;

    void SetUp() override
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        _listener = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aMessage, const void*)
            {
                if (aSeverity == Platform::LogSeverity::Warning)
                    warnings.emplace_back(aMessage);
            });
        Platform::Tweens::KillAll();
        Platform::Tweens::Update(0, 0);
    }

    void TearDown() override
    {
        Platform::Tweens::KillAll();
        Platform::Tweens::Update(0, 0);
        Platform::EngineLog::RemoveListener(_listener);
    }

    static Platform::Tween* FloatTo(RecordedFloat& aProperty, float aEnd, float aDuration)
    {
        return Platform::Tweens::To(aProperty.Getter(), aProperty.Setter(), aEnd, aDuration);
    }

    static void Step(float aSeconds) { Platform::Tweens::Update(aSeconds, aSeconds); }

private:
    int _listener = 0;
};
