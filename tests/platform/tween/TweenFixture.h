#pragma once

#include "common/LogCapture.h"
#include "common/PlatformServices.h"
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
    PlatformServicesGuard services;
    LogCapture warnings{LogCapture::Keep::Warnings};

    static Platform::Tween* FloatTo(RecordedFloat& aProperty, float aEnd, float aDuration)
    {
        return Platform::Tweens::To(aProperty.Getter(), aProperty.Setter(), aEnd, aDuration);
    }

    static void Step(float aSeconds) { Platform::Tweens::Update(aSeconds, aSeconds); }
};
