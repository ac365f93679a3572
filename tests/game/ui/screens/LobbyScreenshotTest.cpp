// The lobby drawn by the real GL renderer on SDL's offscreen driver at a tall phone's 1170 × 2532
// pixels (the 414 × 896 shots come from the game itself, docs/screenshots). Skips without GL.
#include "tests/game/ui/MenuFixture.h"

#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/gameover/GameOverView.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/lobby/UpgradeButton.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <cstdlib>

using namespace Verdalune;

namespace
{
// Adds a GL window to the menu fixture, so a test can lay out a screen at a given pixel size and
// keep its picture. Open has to succeed before Shoot is called, because Shoot reads the backend.
class LobbyScreenshotTest : public MenuTesting::MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The store is closed and the cached record dropped first, so coins and level numbers set
        // by an earlier test do not show up in this picture.
        Platform::Prefs::Current().Close();
        SaveBoxLoader::Reset();
        // Both services are registered as null: the lobby then has no upgrades to sell, which is
        // why the size button reads "Max" below.
        container.RegisterSingleton<LocationService>(nullptr);
        container.RegisterSingleton<LevelManager>(nullptr);
    }
    bool Open(int aWidth, int aHeight)
    {
        // The last argument 0 keeps a video driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings settings;
        settings.width = aWidth;
        settings.height = aHeight;
        settings.offscreen = true;
        settings.vsync = false;
        std::string error;
        backend = Platform::SdlGlBackend::Create(settings, error);
        if (backend == nullptr)
            return false;
        // The layout takes the size the backend reports, not the one asked for, so the corners
        // checked in Shoot and the rendered pixels share one scale.
        Platform::Input::SetScreenSize(backend->Width(), backend->Height());
        auto* backdrop = world.CreateObject("Backdrop", rootObject)->AddComponent<Platform::UiSprite>();
        backdrop->color = Platform::Color(0.86f, 0.74f, 0.55f);
        backdrop->depth = -1000;
        backdrop->SetAnchor(rootObject, 0, 0, 0, 0, 1, 0, 1, 0);
        return true;
    }
    /// Every textured quad inside the screen; the picture written to <build>/<aName>.png.
    void Shoot(const std::string& aName)
    {
        Platform::UiDrawList list;
        uiRoot->BuildDrawList(list);
        // Full-screen layers reach the 10 units past each edge that the views are anchored to.
        const float margin = 11 * uiRoot->PixelsPerUnit();
        for (const Platform::UiQuad& quad : list.quads)
            if (quad.texture != nullptr)
                for (const Platform::Vector2& corner : quad.position)
                {
                    EXPECT_GE(corner.x, -margin) << aName;
                    EXPECT_LE(corner.x, backend->Width() + margin) << aName;
                    EXPECT_GE(corner.y, -margin) << aName;
                    EXPECT_LE(corner.y, backend->Height() + margin) << aName;
                }
        Platform::Renderer& renderer = backend->GetRenderer();
        // The list that was just checked is the one drawn, so the picture and the bounds test
        // cannot differ.
        renderer.Render(world, &list);
        EXPECT_TRUE(renderer.Screenshot(std::string(VERDALUNE_BINARY_DIR "/") + aName + ".png"));
    }
    void TearDown() override
    {
        // Released by hand because the member would otherwise outlive the base TearDown and go
        // only with the fixture object.
        backend.reset();
        SaveBoxLoader::Reset();
        MenuFixture::TearDown();
    }
    std::unique_ptr<Platform::SdlGlBackend> backend;
};
} // namespace

TEST_F(LobbyScreenshotTest, TallPhoneShowsEveryPartInsideTheScreen)
{
    if (!Open(1170, 2532))
        GTEST_SKIP() << "no offscreen GL context";
    auto* lobby = menu->Create<LobbyController>();
    menu->Create<InGameController>();
    menu->Create<TouchStickController>();
    // Load hands out the live record, so these values are in place when the lobby is shown and its
    // label can read 12.
    SaveBoxLoader::Load().coins = 350;
    SaveBoxLoader::Load().displayLevelIndex = 12;
    lobby->Show();
    Run(1);
    Shoot("lobby_1170x2532");
    EXPECT_EQ(lobby->View()->lblLevel->text, "关卡 12");
    EXPECT_EQ(lobby->View()->btnUpgradeSize->Value(), "Max") << "no upgrade service: nothing to buy";
}

TEST_F(LobbyScreenshotTest, GameOverAtThePhoneSize)
{
    if (!Open(414, 896))
        GTEST_SKIP() << "no offscreen GL context";
    auto* gameOver = menu->Create<GameOverController>();
    SaveBoxLoader::Load().displayLevelIndex = 3;
    gameOver->Show();
    Run(1.2f);
    Shoot("game_over_414x896");
    EXPECT_EQ(gameOver->View()->lblLevel->text, "关卡 3");
}
