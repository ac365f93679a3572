/*
 * Runs the built game as a separate process and tells from screenshots whether the console was
 * drawn. Both runs share seed and frame count and differ only in --console and the picture's name.
 * ConsoleShare reduces each picture to a share of dark pixels, and the two shares must fall on
 * either side of a wide gap, below 0.2 and above 0.6.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace
{
// The share of the top rows' pixels that are the console's dark window (and not the level).
double ConsoleShare(const std::string& aPng)
{
    // The final 3 makes stb_image deliver RGB whatever the file holds, so the stride below is 3;
    // channels receives the file's own count.
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(aPng.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr)
        return -1;
    int dark = 0, total = 0;
    // Skips the top 20 rows and takes every third column. The picture needs at least 63 rows, or
    // total stays 0.
    for (int y = 20; y < height / 3; ++y)
        for (int x = 0; x < width; x += 3)
        {
            const unsigned char* p = pixels + (y * width + x) * 3;
            // All three channels must be low: (60, 60, 75) counts, (60, 90, 60) does not.
            dark += p[0] < 70 && p[1] < 70 && p[2] < 80 ? 1 : 0;
            ++total;
        }
    stbi_image_free(pixels);
    return static_cast<double>(dark) / total;
}

// Returns the screenshot's path, or an empty string if the game did not exit with 0.
std::string RunGame(const std::string& aFlags, const std::filesystem::path& aDir, const std::string& aName)
{
    const std::string png = (aDir / aName).string();
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + VERDALUNE_APP_PATH +
                                " --headless --seed 7 --frames 40 --log-level error --data-dir " +
                                aDir.string() + " --screenshot " + png + " " + aFlags + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? png : std::string();
}
} // namespace

// Headless runs have no console unless --console asks for it; then it is open over the game.
TEST(ConsoleRunTest, OnlyAskedForAHeadlessRunDrawsTheConsoleOverTheGame)
{
    // The random suffix keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("verdalune-console-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::string plain = RunGame("", dir, "plain.png");
    const std::string console = RunGame("--console", dir, "console.png");
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(console.empty());
    const double without = ConsoleShare(plain);
    const double with = ConsoleShare(console);
    std::filesystem::remove_all(dir);
    EXPECT_LT(without, 0.2) << "no console without --console";
    EXPECT_GT(with, 0.6) << "the console's window covers the top of the screen";
}
