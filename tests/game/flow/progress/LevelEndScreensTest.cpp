/*
 * Drives the two ways a level ends by calling the triggers' OnTriggerEnter directly with the
 * player's collider, so no physics step is involved. Each trigger opens the leaderboard after a
 * delay and changes the place kept in the save record, which the tests read back through the
 * loader. The delays are pinned by looking just before and just after they run out.
 */
#include "game/flow/progress/GameOverTrigger.h"
#include "game/flow/progress/LevelCompleteTrigger.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/leadboard/LeadboardView.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/popup/PopupNotifyView.h"
#include "game/world/character/PlayerMovement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiLabel.h"
#include "tests/game/ui/MetaFixture.h"

using namespace Verdalune;

namespace
{
// The level's two endings open the leaderboard from their triggers.
class LevelEndScreensTest : public MenuTesting::MetaFixture
{
protected:
    // The base class goes first, since the controllers are created through its menu.
    void SetUp() override
    {
        MetaFixture::SetUp();
        popup = menu->Create<PopupNotifyController>();
        board = menu->Create<LeadboardController>();
        player = world.CreateObject("Player");
        body = player->AddComponent<PlayerMovement>();
        collider = player->AddComponent<Platform::BoxCollider>();
    }

    int Place() const { return SaveBoxLoader::Load().leadboardPlace; }

    PopupNotifyController* popup = nullptr;
    LeadboardController* board = nullptr;
    Platform::SceneObject* player = nullptr;
    PlayerMovement* body = nullptr;
    Platform::Collider* collider = nullptr;
};
} // namespace

TEST_F(LevelEndScreensTest, UsedUpHealthSaysOopsThenTheBoardMovesThePlayerDown)
{
    auto* hazard = world.CreateObject("Spikes")->AddComponent<GameOverTrigger>();
    // Health equal to the damage of one hit means a single touch uses it up.
    body->Health = GameOverTrigger::Damage;
    hazard->OnTriggerEnter(*collider);
    EXPECT_TRUE(popup->View()->Active());
    EXPECT_EQ(popup->View()->description->text, "Oops!");
    Run(1.2f);
    EXPECT_FALSE(board->View()->Active());
    Run(0.1f);
    EXPECT_TRUE(board->View()->Active()) << "1.25 s after the last hit";
    // From place 24 a loss takes off 3 to 10, so the stored number ends between 14 and 21.
    EXPECT_GE(Place(), 24 - 10);
    EXPECT_LE(Place(), 24 - 3);
    Run(4.5f);
    Tap(board->View()->btnNext);
    Run(0.6f);
    EXPECT_FALSE(board->View()->Object().ActiveSelf()) << "Next hands over to the game-over screen";
}

TEST_F(LevelEndScreensTest, TheFinishZoneOpensTheBoardMovingThePlayerUp)
{
    auto* finish = world.CreateObject("Finish")->AddComponent<LevelCompleteTrigger>();
    finish->OnTriggerEnter(*collider);
    // Still closed at 0.2 s and open by 0.3 s, a far shorter wait than after a loss.
    Run(0.2f);
    EXPECT_FALSE(board->View()->Active());
    Run(0.1f);
    EXPECT_TRUE(board->View()->Active());
    // A win adds 3 to 10 instead, giving 27 to 34.
    EXPECT_GE(Place(), 24 + 3);
    EXPECT_LE(Place(), 24 + 10);
}
