#pragma once
// Audio tests run on the null device unless they ask for more; warnings are collected.

#include "common/LogCapture.h"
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
    void SetUp() override { Platform::Audio::OpenNull(); }
    void TearDown() override { Platform::Audio::Close(); }

    bool Warned(const std::string& aPart) const { return warnings.Contains(aPart); }

    LogCapture warnings{LogCapture::Keep::Warnings};
};
} // namespace AudioTest
