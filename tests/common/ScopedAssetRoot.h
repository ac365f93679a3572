#pragma once
// Points the asset root somewhere for one test and puts the previous root back afterwards, so a
// test that reads from a temporary folder never leaves the tests after it looking there.

#include "platform/assets/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

class ScopedAssetRoot
{
public:
    /// A fresh, empty folder of this test alone (ctest runs tests of one executable in parallel).
    ScopedAssetRoot() : _previous(Platform::Assets::Root()), _owned(true)
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                                 : std::string("no-test");
        _path = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-assets" /
                (name + "." + std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        Platform::Assets::SetRoot(_path);
    }

    /// An existing folder, left as it is.
    explicit ScopedAssetRoot(std::filesystem::path aPath)
        : _previous(Platform::Assets::Root()), _path(std::move(aPath)), _owned(false)
    {
        Platform::Assets::SetRoot(_path);
    }

    /// The game's own assets.
    static ScopedAssetRoot GameAssets() { return ScopedAssetRoot(VERDALUNE_SOURCE_DIR "/assets"); }

    ScopedAssetRoot(const ScopedAssetRoot&) = delete;
    ScopedAssetRoot& operator=(const ScopedAssetRoot&) = delete;

    ~ScopedAssetRoot()
    {
        // SetRoot also drops every cached asset, so nothing loaded from here outlives the test.
        Platform::Assets::SetRoot(_previous);
        if (_owned)
        {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }

    const std::filesystem::path& Path() const { return _path; }

    /// Writes aText to <root>/aResourcePath.json (or aExtension), making its folders.
    void Write(const std::string& aResourcePath, const std::string& aText,
               const std::string& aExtension = ".json") const
    {
        const std::filesystem::path file = _path / (aResourcePath + aExtension);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << aText;
    }

private:
    std::filesystem::path _previous;
    std::filesystem::path _path;
    bool _owned = false;
};
