/*
 * Pins the exact JSON text that ToJson builds from a list of level results, and the error message
 * Write gives back through its out-parameter when the path can't be opened.
 */
#include "game/flow/autoplay/CampaignReport.h"

#include <gtest/gtest.h>

using Verdalune::CampaignReport;
using Verdalune::LevelResult;

TEST(CampaignReport, OneEntryPerLevelWithItsFigures)
{
    LevelResult won{"Level01", true, 31.24f, 45, 120, 1, 1872, 0.4f};
    LevelResult lost{"Odd \"name\"\n", false, 50, 50, -3, 0, 3000, 12.345f};
    EXPECT_EQ(CampaignReport::ToJson({won, lost}),
              "{\"levels\": [\n"
              "  {\"name\": \"Level01\", \"won\": true, \"time\": 31.2, \"limit\": 45, \"coins\": 120, "
              "\"upgrades\": 1, "
              "\"frames\": 1872, \"slowestFrameMs\": 0.4},\n"
              "  {\"name\": \"Odd \\\"name\\\"\\u000a\", \"won\": false, \"time\": 50, \"limit\": 50, "
              "\"coins\": -3, "
              "\"upgrades\": 0, \"frames\": 3000, \"slowestFrameMs\": 12.35}\n"
              "]}\n");
    EXPECT_EQ(CampaignReport::ToJson({}), "{\"levels\": []}\n");
}

TEST(CampaignReport, AFileThatCantBeWrittenIsNamed)
{
    std::string error;
    EXPECT_FALSE(CampaignReport::Write("/no/such/folder/report.json", {}, error));
    EXPECT_EQ(error, "can't write the report \"/no/such/folder/report.json\"");
}
