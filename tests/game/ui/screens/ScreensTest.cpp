// The lobby, the debriefing and the game-over screen together, as Game creates them, over a
// level without scene (no level manager: a level change logs its error and loads nothing).
#include "tests/game/ui/MenuFixture.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/flow/upgrades/PlayerUpgradeConfig.h"
#include "game/flow/upgrades/UpgradeValue.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/debriefing/DebriefingView.h"
#include "game/ui/debriefing/RollerEnlarger.h"
#include "game/ui/flyingcoins/FlyingCoinsController.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/gameover/GameOverView.h"
#include "game/ui/ingame/ButtonsBar.h"
#include "game/ui/ingame/CashBar.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/ingame/InGameView.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/lobby/PriceLabel.h"
#include "game/ui/lobby/UpgradeButton.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/transition/TransitionController.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/watergun/WaterBackpack.h"
#include "game/world/watergun/WaterGun.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
// An upgrade level where the price alone matters; the value 1 is a filler shared by the levels of
// both tracks.
UpgradeValue Priced(int aPrice)
{
    UpgradeValue value;
    value.price = aPrice;
    value.value = 1;
    return value;
}

// Puts all the screens into one menu with a real upgrade service, so a test can act on one screen
// and read the effect on another, such as a purchase in the lobby changing the HUD's cash.
class ScreensTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Platform::Prefs::Current().Close();
        SaveBoxLoader::Reset();
        // The service gets a raw pointer to this table. The fixture keeps the shared pointer as a
        // member, so the table is still there while TearDown runs.
        config = std::make_shared<PlayerUpgradeConfig>();
        // Size: three levels (two to buy at 100 and 300); speed: one to buy at 100.
        config->SetTables({10, 20}, {Priced(0), Priced(100), Priced(300)}, {Priced(0), Priced(100)});
        service = gameObject->AddComponent<LocationService>();
        service->config = config.get();
        container.RegisterSingleton<LocationService>(service);
        container.RegisterSingleton<LevelManager>(nullptr);
        menu->Create<TransitionController>();
        coins = menu->Create<FlyingCoinsController>();
        lobby = menu->Create<LobbyController>();
        hud = menu->Create<InGameController>();
        debriefing = menu->Create<DebriefingController>();
        gameOver = menu->Create<GameOverController>();
        stick = menu->Create<TouchStickController>();
        // The tests use these views without checking them. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so a missing view ends here and not in a crash.
        ASSERT_NE(lobby->View(), nullptr);
        ASSERT_NE(debriefing->View(), nullptr);
        ASSERT_NE(gameOver->View(), nullptr);
    }
    void TearDown() override
    {
        SaveBoxLoader::Reset();
        MenuFixture::TearDown();
    }
    // A reference to the cached record: assigning through it changes what the screens read.
    SaveBox& Record() { return SaveBoxLoader::Load(); }
    UpgradeButton& Size() const { return *lobby->View()->btnUpgradeSize; }
    UpgradeButton& Speed() const { return *lobby->View()->btnUpgradeSpeed; }

    std::shared_ptr<PlayerUpgradeConfig> config;
    LocationService* service = nullptr;
    FlyingCoinsController* coins = nullptr;
    LobbyController* lobby = nullptr;
    InGameController* hud = nullptr;
    DebriefingController* debriefing = nullptr;
    GameOverController* gameOver = nullptr;
    TouchStickController* stick = nullptr;
};
} // namespace

TEST_F(ScreensTest, LobbyShowsTheLevelAndLocksWhatThePlayerCannotAfford)
{
    // One coin short of the 100 that both first upgrades cost, so both buttons have to lock.
    Record().coins = 99;
    Record().displayLevelIndex = 7;
    lobby->Show();
    Step();
    EXPECT_EQ(lobby->View()->lblLevel->text, "关卡 7");
    EXPECT_EQ(Size().Value(), "+15%");
    EXPECT_EQ(Speed().Value(), "+10%");
    EXPECT_EQ(Size().Price(), 100);
    EXPECT_TRUE(Size().IsLocked());
    EXPECT_TRUE(Speed().IsLocked());
    EXPECT_EQ(Size().price->lblValue->color, Size().price->lockColor);
    // The cash bar belongs to the HUD, yet showing the lobby is enough to fill it from the record.
    EXPECT_EQ(hud->View()->cashBar->label->text, "99");
}

TEST_F(ScreensTest, BuyingSpendsAtOnceAndRefreshesBothButtons)
{
    // Exactly the price: the purchase must go through when the coins equal it and leave 0.
    Record().coins = 100;
    lobby->Show();
    Step();
    lobby->UpgradeSpeedHandler();
    EXPECT_EQ(Record().coins, 0);
    EXPECT_EQ(service->GetCurrentUpgradeLevel(UpgradeKind::Speed), 1);
    // No frame runs between the handler and these checks, so the record, the HUD and the buttons
    // must all be updated inside the call.
    EXPECT_FLOAT_EQ(hud->Cash(), 0);
    // Speed is now at its last level; size is out of reach.
    EXPECT_EQ(Speed().Value(), "Max");
    // A track at its last level is not locked; the lock means a price that the coins do not reach,
    // as for size at 100 with 0 coins.
    EXPECT_FALSE(Speed().IsLocked());
    EXPECT_EQ(Speed().Level(), 1);
    EXPECT_TRUE(Size().IsLocked());

    // Neither a maxed track nor a dear one changes anything.
    lobby->UpgradeSpeedHandler();
    lobby->UpgradeSizeHandler();
    EXPECT_EQ(Record().coins, 0);
    EXPECT_EQ(service->GetCurrentUpgradeLevel(UpgradeKind::BrushSize), 0);
}

TEST_F(ScreensTest, TheFirstStickPressStartsPlayOnceAndTheLobbyCloses)
{
    lobby->Show();
    Step();
    ASSERT_TRUE(lobby->View()->Active());
    // The point is given in root units from the screen centre and converted, because ProcessTouch
    // takes screen pixels.
    const Platform::Vector2 press = uiRoot->UiToScreen({0, -300});
    camera->ProcessTouch(0, Platform::TouchPhase::Began, press);
    Step();
    EXPECT_TRUE(hud->View()->buttonsBar->Active());
    // The HUD's buttons are up after a single frame, while the lobby needs this time to close
    // before its object is deactivated.
    Run(0.6f);
    EXPECT_FALSE(lobby->View()->Object().ActiveSelf());
    camera->ProcessTouch(0, Platform::TouchPhase::Ended, press);
    // A second press reaches the stick only: the start callback was one-shot.
    lobby->View()->SetActive(true);
    camera->ProcessTouch(0, Platform::TouchPhase::Began, press);
    Run(0.6f);
    EXPECT_TRUE(lobby->View()->Object().ActiveSelf());
}

// A player who waits in the lobby must not start the level with a tank the gun emptied meanwhile.
TEST_F(ScreensTest, TheLobbyHoldsTheGunsFireUntilPlayStarts)
{
    Platform::SceneObject& hero = *world.CreateObject("Hero");
    auto* gun = hero.AddComponent<WaterGun>();
    hero.AddComponent<WaterBackpack>();
    hero.AddComponent<PaintAgent>();
    hero.AddComponent<CharacterMovement>();
    // The entity is added after the hero's other components and then handed to the engine. The
    // test never passes the gun to the lobby, which has to reach it through the scene.
    Korvane::KorEngine::AddEntity(*hero.AddComponent<Korvane::KorEntity>());
    lobby->Show();
    Step();
    EXPECT_TRUE(gun->holdFire);
    const Platform::Vector2 press = uiRoot->UiToScreen({0, -300});
    camera->ProcessTouch(0, Platform::TouchPhase::Began, press);
    Step();
    EXPECT_FALSE(gun->holdFire);
}

// The needle's multiplier by its place on a scale of five 16° stretches, lower end first.
TEST_F(ScreensTest, RollerReadsTheStretchUnderTheNeedle)
{
    RollerEnlarger& roller = *debriefing->View()->roller;
    roller.curve = Platform::Curve::Linear(0, 0, 1, 1);
    roller.factors = {{16, 2}, {16, 3}, {16, 5}, {16, 3}, {16, 2}};
    struct Case
    {
        float time;
        float factor;
    };
    for (const Case& c :
         {Case{0, 2}, Case{0.2f, 2}, Case{0.21f, 3}, Case{0.5f, 5}, Case{0.75f, 3}, Case{1, 2}})
    {
        roller.SetAnimationTime(c.time);
        EXPECT_FLOAT_EQ(roller.GetFactor(), c.factor) << c.time;
    }
    // The only stretch ends at 20° while the needle stands at 40°, so no stretch matches and the
    // neutral factor 1 is returned. An empty list gives the same result.
    roller.factors = {{20, 4}};
    roller.SetAnimationTime(0.5f);
    EXPECT_FLOAT_EQ(roller.GetFactor(), 1) << "past every stretch";
    roller.factors.clear();
    EXPECT_FLOAT_EQ(roller.GetFactor(), 1);
    roller.Reset();
    EXPECT_FLOAT_EQ(roller.Angle(), 0);
}

// One way to leave the debriefing and what it pays. The reward is 50 times the multiplier, rounded
// to a whole number with halves going to the even one; a coin flies for each full 10 of it.
struct RewardCase
{
    const char* name;
    float coef; // all over the scale
    bool claim;
    int reward; // credited
    int flying; // coins that fly
};

class DebriefingReward : public ScreensTest, public testing::WithParamInterface<RewardCase>
{
};

TEST_P(DebriefingReward, PaysFiftyTimesTheMultiplierAndAdvancesTheLevel)
{
    const RewardCase& c = GetParam();
    Record().coins = 30;
    Record().levelIndex = 0;
    Record().displayLevelIndex = 1;
    int flown = 0;
    coins->EventCoinCollect.Add([&] { ++flown; });
    // A single 200° stretch covers the whole scale, so the multiplier is the same wherever the
    // needle happens to stop.
    debriefing->View()->roller->factors = {{200, c.coef}};
    debriefing->Show();
    EXPECT_EQ(debriefing->View()->lblLevel->text, "关卡 1");
    Run(1);
    EXPECT_TRUE(debriefing->View()->roller->IsAnimate());
    if (c.claim)
        debriefing->ClaimHandler();
    else
        debriefing->NoThanksHandler();
    // Either button stops the needle and fixes the reward within the call, before another frame
    // could move it.
    EXPECT_FALSE(debriefing->View()->roller->IsAnimate());
    EXPECT_EQ(debriefing->TotalReward(), c.reward);
    // Long enough for the coins to land and for the request for the next level to follow.
    Run(6);
    EXPECT_EQ(flown, c.flying);
    // The HUD grows by 10 per landed coin while the record gets the exact reward. For 62 the HUD
    // shows 30 + 60 = 90 and the record holds 92.
    EXPECT_FLOAT_EQ(hud->Cash(), 30 + 10.0f * c.flying);
    EXPECT_EQ(Record().coins, 30 + c.reward);
    EXPECT_EQ(Record().levelIndex, 1);
    EXPECT_EQ(Record().displayLevelIndex, 2);
    // With a null level manager, the logged error is the trace that a level change was requested.
    EXPECT_TRUE(Logged("No LevelManager")) << "the next level is asked for";
}

// 50 × 1.25 is 62.5, which rounds to the even 62 and sends 6 coins. Declining pays the plain 50
// although the needle reads 5. 50 × 0.1 is 5, less than one coin's 10, so it is credited with
// nothing flying. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Needle, DebriefingReward,
                         testing::Values(RewardCase{"TimesTwo", 2, true, 100, 10},
                                         RewardCase{"HalfRoundsToEven", 1.25f, true, 62, 6},
                                         RewardCase{"NoThanks", 5, false, 50, 5},
                                         RewardCase{"TooSmallForACoin", 0.1f, true, 5, 0}),
                         [](const testing::TestParamInfo<RewardCase>& aInfo) { return aInfo.param.name; });

TEST_F(ScreensTest, OpeningTheDebriefingAgainStartsTheNeedleInTheMiddleWithTheClaimButton)
{
    debriefing->Show();
    Run(1);
    debriefing->ClaimHandler();
    Run(0.5f);
    EXPECT_FALSE(debriefing->View()->btnClaim->Active());
    // Shown again without being hidden first: Show itself must undo what the claim left behind,
    // the hidden button and the stopped needle. No frame runs before the checks.
    debriefing->Show();
    EXPECT_TRUE(debriefing->View()->btnClaim->Active());
    EXPECT_FLOAT_EQ(debriefing->View()->roller->AnimationTime(), 0.5f);
    EXPECT_TRUE(debriefing->View()->roller->IsAnimate());
}

TEST_F(ScreensTest, GameOverRestartKeepsTheRecordAndRestartsOnce)
{
    Record().coins = 42;
    Record().levelIndex = 2;
    Record().displayLevelIndex = 3;
    gameOver->Show();
    Run(0.3f);
    EXPECT_EQ(gameOver->View()->lblLevel->text, "关卡 3");
    EXPECT_FLOAT_EQ(gameOver->View()->background->alpha, 0.5f);
    Run(0.5f);
    EXPECT_FALSE(gameOver->View()->btnSkip->Active());
    // Two clicks within one frame, before the closing animation could take the button away; the
    // second must be ignored.
    gameOver->View()->btnRestart->OnUiClick();
    gameOver->View()->btnRestart->OnUiClick();
    Run(1.5f);
    EXPECT_EQ(Record().coins, 42);
    EXPECT_EQ(Record().levelIndex, 2);
    EXPECT_EQ(Record().displayLevelIndex, 3);
    // Each level change logs one error here because there is no manager, so counting those
    // messages counts the restarts.
    int restarts = 0;
    for (const std::string& problem : problems)
        restarts += problem.find("No LevelManager") != std::string::npos ? 1 : 0;
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(gameOver->View()->Object().ActiveSelf());
}
