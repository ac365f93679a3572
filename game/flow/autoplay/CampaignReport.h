#pragma once

#include <string>
#include <vector>

namespace Verdalune
{
/// What the autoplay bot writes with --report: one entry per level played.
struct LevelResult
{
    std::string name;
    bool won = false;
    /// Seconds of play the level took, against its limit.
    float time = 0;
    float limit = 0;
    /// Coins the level brought in (collected and the debriefing's reward), after the lobby's spending.
    int coins = 0;
    /// Upgrades bought in the lobby before the level.
    int upgrades = 0;
    /// Frames from the level coming in to its result.
    long frames = 0;
    /// Wall time of the slowest of those frames.
    float slowestFrameMs = 0;
};

class CampaignReport
{
public:
    /// {"levels": [{"name": "Level01", "won": true, "time": 31.2, …}, …]}
    static std::string ToJson(const std::vector<LevelResult>& aLevels);
    /// False with aError naming the file when it can't be written.
    static bool Write(const std::string& aPath, const std::vector<LevelResult>& aLevels, std::string& aError);
};
} // namespace Verdalune
