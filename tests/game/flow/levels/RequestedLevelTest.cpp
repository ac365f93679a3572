// A level asked for on the command line (--level N or --level NAME) is the one the lobby names,
// not the saved one, until a level is won; restarts keep it.
#include "common/ShippedGameFixture.h"
#include "framework/core/KorEngine.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/kit/LevelLabel.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/menu/Menu.h"
#include "platform/ui/UiLabel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
struct RequestedLevelCase
{
    const char* what;
    int savedIndex;        // the saved level's place in the list, from 0
    int levelNumber;       // --level N (0: none)
    const char* levelName; // --level NAME (empty: none)
    int shown;
};

std::ostream& operator<<(std::ostream& aOut, const RequestedLevelCase& aCase)
{
    return aOut << aCase.what;
}

class RequestedLevelTest : public ShippedGameFixture
{
protected:
    RequestedLevelTest() : ShippedGameFixture(5, false) {}

    /// Saves the game at the case's level, asks for the case's level and starts up until the
    /// lobby has opened; false when it did not.
    bool StartAtTheLobby(const RequestedLevelCase& aCase)
    {
        Verdalune::SaveBox& record = Verdalune::SaveBoxLoader::Load();
        record.levelIndex = aCase.savedIndex;
        record.displayLevelIndex = aCase.savedIndex + 1;
        Verdalune::SaveBoxLoader::Write(record);
        Platform::AppConfig config = Platform::Application::Config();
        config.levelNumber = aCase.levelNumber;
        config.level = aCase.levelName;
        Platform::Application::SetConfig(config);
        if (!StartGame() || !RunUntil([&] { return LevelIn(); }))
            return false;
        lobby = Korvane::KorEngine::Get<Verdalune::Menu>()->GetController<Verdalune::LobbyController>();
        // The lobby opens once the curtain has faded out.
        return lobby != nullptr &&
               RunUntil([&] { return lobby->View() != nullptr && lobby->View()->CurrentLevel() > 0; });
    }

    std::string Label() const { return lobby->View()->lblLevel->text; }

    Verdalune::LobbyController* lobby = nullptr;
};

class RequestedLevelCases : public RequestedLevelTest,
                            public ::testing::WithParamInterface<RequestedLevelCase>
{
};

TEST_P(RequestedLevelCases, TheLobbyNamesTheLevelThatIsPlayed)
{
    const RequestedLevelCase& c = GetParam();
    ASSERT_TRUE(StartAtTheLobby(c));
    EXPECT_EQ(Label(), Verdalune::LevelLabelText(c.shown));

    // A restart reloads the same level and opens the lobby on it again.
    Manager().UnloadCurrentAndLoad(Manager().LastScene());
    ASSERT_TRUE(RunUntil([&] { return Manager().Loader()->IsBusy(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return LevelIn(); }));
    lobby->Show();
    EXPECT_EQ(Label(), Verdalune::LevelLabelText(c.shown)) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestedLevelCases,
    ::testing::Values(RequestedLevelCase{"a fresh save, --level 5", 0, 5, "", 5},
                      RequestedLevelCase{"the save on level 3, --level 1", 2, 1, "", 1},
                      RequestedLevelCase{"the save on level 3, --level Level07", 2, 0, "Level07", 7},
                      RequestedLevelCase{"the save on level 3, no --level", 2, 0, "", 3},
                      RequestedLevelCase{"the save on level 3, --level 3", 2, 3, "", 3}));

// Once a level is won the saved game moves on, and the lobby names the saved level again.
TEST_F(RequestedLevelTest, AWinHandsTheLabelBackToTheSavedGame)
{
    ASSERT_TRUE(StartAtTheLobby({"a fresh save, --level 5", 0, 5, "", 5}));
    ASSERT_EQ(Label(), Verdalune::LevelLabelText(5));
    Verdalune::SaveBox& record = Verdalune::SaveBoxLoader::Load();
    record.levelIndex += 1;
    record.displayLevelIndex += 1;
    Verdalune::SaveBoxLoader::Write(record);
    Manager().UnloadCurrentAndLoad(record.levelIndex);
    ASSERT_TRUE(RunUntil([&] { return Manager().Loader()->IsBusy(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return LevelIn(); }));
    lobby->Show();
    EXPECT_EQ(Label(), Verdalune::LevelLabelText(2));
}
} // namespace
