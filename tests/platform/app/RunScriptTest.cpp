// ./run builds in the repository but must start the game from the caller's folder, so that the
// relative paths it passes on land where the caller meant. The script runs here in a copy whose
// set-up, cmake and game are stand-ins that say where they ran.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

void WriteScript(const fs::path& aPath, const std::string& aBody)
{
    fs::create_directories(aPath.parent_path());
    std::ofstream(aPath) << "#!/usr/bin/env bash\n" << aBody << "\n";
    fs::permissions(aPath, fs::perms::owner_all, fs::perm_options::add);
}

std::string Shell(const std::string& aCommand)
{
    std::string output;
    FILE* pipe = popen(aCommand.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    pclose(pipe);
    return output;
}
} // namespace

TEST(RunScript, StartsTheGameInTheCallersFolder)
{
    const fs::path root = fs::path(VERDALUNE_BINARY_DIR) / "test-run-script";
    fs::remove_all(root);
    const fs::path repo = root / "repo";
    const fs::path caller = root / "caller";
    fs::create_directories(caller);
    fs::create_directories(repo);
    fs::copy_file(fs::path(VERDALUNE_SOURCE_DIR) / "run", repo / "run");
    WriteScript(repo / "tools/setup.sh", "echo \"setup in $PWD\"");
    WriteScript(root / "bin/cmake", "echo \"cmake in $PWD\"");
    WriteScript(repo / "build/release/app/verdalune", "echo \"game in $PWD with $*\"");

    const std::string output = Shell("cd '" + caller.string() + "' && PATH='" + (root / "bin").string() +
                                     ":'\"$PATH\" ../repo/run --screenshot rel.png --data-dir d 2>&1");
    const std::string repoPath = fs::canonical(repo).string();
    EXPECT_NE(output.find("setup in " + repoPath + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("cmake in " + repoPath + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("game in " + fs::canonical(caller).string() +
                          " with --screenshot rel.png --data-dir d\n"),
              std::string::npos)
        << output;
}
