/*
 * Turns the results of a run of levels into JSON text by plain string building and writes that
 * text to a file, replacing what was there. Strings are escaped and numbers shortened by two local
 * helpers.
 */
#include "game/flow/autoplay/CampaignReport.h"

#include <cstdio>
#include <fstream>

namespace Verdalune
{
namespace
{
std::string Quoted(const std::string& aText)
{
    std::string out = "\"";
    for (const char c : aText)
    {
        // The backslash goes in first; the character itself follows at the end of the loop.
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// aDecimals after the point, trailing zeros dropped ("45", "31.2").
std::string Number(double aValue, int aDecimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", aDecimals, aValue);
    std::string out = text;
    // Without a point the zeros are significant: "100" must not shrink to "1".
    if (out.find('.') != std::string::npos)
    {
        // With one decimal, 45.0 prints as "45.0", is cut to "45." and then loses the point.
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    return out;
}
} // namespace

std::string CampaignReport::ToJson(const std::vector<LevelResult>& aLevels)
{
    std::string out = "{\"levels\": [";
    for (std::size_t i = 0; i < aLevels.size(); ++i)
    {
        const LevelResult& level = aLevels[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"name\": " + Quoted(level.name) + ", \"won\": " + (level.won ? "true" : "false") +
               ", \"time\": " + Number(level.time, 1) + ", \"limit\": " + Number(level.limit, 2) +
               ", \"coins\": " + std::to_string(level.coins) +
               ", \"upgrades\": " + std::to_string(level.upgrades) +
               ", \"frames\": " + std::to_string(level.frames) +
               ", \"slowestFrameMs\": " + Number(level.slowestFrameMs, 2) + "}";
    }
    // An empty list closes on the same line, as {"levels": []}.
    out += aLevels.empty() ? "]}\n" : "\n]}\n";
    return out;
}

bool CampaignReport::Write(const std::string& aPath, const std::vector<LevelResult>& aLevels,
                           std::string& aError)
{
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    if (out)
        out << ToJson(aLevels);
    // A file that did not open skipped the write and ends here too.
    if (!out)
    {
        aError = "can't write the report \"" + aPath + "\"";
        return false;
    }
    return true;
}
} // namespace Verdalune
