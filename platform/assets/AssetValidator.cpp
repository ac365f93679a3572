/*
 * Lists the .json files under a folder, loads each through Assets and returns what was logged
 * meanwhile at warning severity or above, plus the problems found while listing. The listener is
 * in place before the first load, because a cached file does not log its problems again.
 */
#include "platform/assets/AssetValidator.h"

#include "platform/assets/AssetReference.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"

#include <algorithm>
#include <system_error>

namespace Platform
{
std::vector<std::string> AssetValidator::Check(const std::filesystem::path& aRoot)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    // With an error_code a failure ends the loop instead of throwing, and the files listed before
    // it are still checked.
    for (fs::recursive_directory_iterator it(aRoot, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path());
    std::vector<std::string> problems;
    if (error)
        problems.push_back(aRoot.string() + ": can't list the folder: " + error.message());
    // Directory iteration has no specified order; sorting keeps the report the same between runs.
    std::sort(files.begin(), files.end());

    // Each file is read once (the cache keeps it), so a problem in a file that others refer to is
    // reported once, by whichever file reaches it first.
    const int listener = EngineLog::AddListener(
        [&problems](LogSeverity aSeverity, std::string_view aMessage, const void*)
        {
            if (aSeverity >= LogSeverity::Warning)
                problems.emplace_back(aMessage);
        });
    Assets::SetRoot(aRoot);
    for (const fs::path& file : files)
    {
        // Under the root "assets", "assets/UI/Lobby.json" becomes "UI/Lobby".
        const std::string resource =
            fs::path(file.lexically_relative(aRoot)).replace_extension().generic_string();
        if (!IsValidResourcePath(resource))
        {
            problems.push_back(file.string() + ": the file's name can't be a resource path (`" + resource +
                               "`)");
            continue;
        }
        Assets::LoadFile(resource);
    }
    // The listener refers to the local `problems`, so it must be gone before the function returns.
    EngineLog::RemoveListener(listener);
    return problems;
}
} // namespace Platform
