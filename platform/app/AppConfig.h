#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform
{
/// How the program was asked to run (the command line). The platform reads what it needs at
/// start-up; the game reads the rest (level, autoplay) through Application::Config().
struct AppConfig
{
    /// No window: the null backend, a fixed frame time.
    bool headless = false;
    /// Seed of Random; without one a seed is drawn and logged, so that any run can be repeated.
    std::optional<std::uint32_t> seed;
    /// Seconds per frame when set; headless runs use 1/60 without it. Otherwise frames take the
    /// time they really took.
    std::optional<float> fixedDeltaTime;
    /// Frames to run before exiting; 0 runs until the window closes or the game quits.
    long frames = 0;
    /// The level scene to play instead of the saved one (empty: the saved one).
    std::string level;
    /// The level to play instead of the saved one by its place in the level list, from 1 (0: none).
    int levelNumber = 0;
    /// Where the key-value store keeps its file (empty: the user's data directory).
    std::string dataDir;
    /// The asset root (empty: <repo>/assets).
    std::string assetsDir;
    /// "debug", "info", "warning" or "error": the lowest severity the log writes.
    std::string logLevel = "info";
    /// Write a picture of the last frame here before exiting, PNG or JPEG by the extension (empty: none).
    std::string screenshot;
    /// A bot plays the levels through the touch-stick input.
    bool autoplay = false;
    /// With autoplay: levels to play before the run ends (0: on and on); the exit code tells
    /// whether every one was won.
    int levels = 0;
    /// With autoplay: a JSON report of each level played is written here at the end (empty: none).
    std::string report;
    /// The bot ignores the goals and walks straight ahead spraying (a yardstick for the levels).
    bool autoplayStraight = false;
    /// Every input event of the run is written here with the seed, for --replay (empty: none).
    std::string record;
    /// Plays the input of this recording instead of live input (empty: none).
    std::string replay;
    /// Draw the on-screen pointer.
    bool cursor = false;
    /// Opens the debug console over the game; headless runs have none without it.
    bool console = false;
    /// --validate [DIR]: check every asset under DIR (empty: the asset root) and exit; no game runs.
    std::optional<std::string> validateDir;

    /// The frame time of a fixed-time run, or 0 when frames take real time.
    float FixedFrameTime() const
    {
        if (fixedDeltaTime)
            return *fixedDeltaTime;
        return headless ? 1.0f / 60.0f : 0.0f;
    }
};
} // namespace Platform
