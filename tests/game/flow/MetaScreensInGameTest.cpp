/*
 * Runs the shipped start-up scene in a real frame loop with an offscreen GL context and checks
 * that a popup can be shown over the first level. SetUp builds the backend, physics, scene and
 * loop in that order; the test then steps frames at a fixed rate until the level is in.
 * Configuration, preferences and the cached save record are process-wide, so SetUp clears them and
 * TearDown clears or restores them.
 */
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/popup/PopupNotifyView.h"
#include "platform/app/Application.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowAppBackend.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
/// The real start-up scene and its first level, drawn by the offscreen window backend at the
/// phone size of headless runs; skipped where no GL context can be had.
class MetaScreensInGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the backend is created, since SDL picks its video driver at initialisation.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _savedConfig = Platform::Application::Config();
        Platform::AppConfig config;
        config.headless = true;
        Platform::Application::SetConfig(config);
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        // The save record is cached after its first load, so emptying the preferences alone could
        // leave values from an earlier test.
        Verdalune::SaveBoxLoader::Reset();
        std::string error;
        backend = Platform::WindowAppBackend::Create(config, true, error);
        // A skip leaves physics and loop null. TearDown still runs then, which works because
        // resetting an empty unique_ptr does nothing and the configuration was saved earlier.
        if (backend == nullptr)
            GTEST_SKIP() << "no offscreen GL context: " << error;
        physics = std::make_unique<Platform::PhysicsWorld>(world);
        ASSERT_NE(Platform::SceneManager::LoadScene("Main", world), nullptr);
        loop = std::make_unique<Platform::FrameLoop>(world, *backend);
    }

    void TearDown() override
    {
        // The loop was built on the world and the backend, so it goes first; the static services
        // are reset while physics and the backend still exist.
        loop.reset();
        ResetStaticServices();
        physics.reset();
        backend.reset();
        Verdalune::SaveBoxLoader::Reset();
        Platform::Prefs::Current().DeleteAll();
        Platform::Application::SetConfig(_savedConfig);
    }

    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            loop->RunFrame(1.0f / 60.0f);
    }

    /// Runs frames until the first level is in and the curtain has lifted.
    bool WaitForLevel()
    {
        // At 1/60 s per frame this allows 15 seconds of game time. The manager is looked up anew
        // in each frame and may be null, in which case the wait goes on. The 40 extra frames,
        // about 0.67 s, are for the curtain.
        for (int i = 0; i < 900; ++i)
        {
            Frames(1);
            auto* manager = world.FindComponent<Verdalune::LevelManager>();
            if (manager != nullptr && manager->IsLevelLoaded())
            {
                Frames(40);
                return true;
            }
        }
        return false;
    }

    /// Draws one more frame and writes it to <build>/<aName>.png.
    bool Shoot(const std::string& aName)
    {
        const std::string path = std::string(VERDALUNE_BINARY_DIR "/") + aName + ".png";
        bool written = false;
        // The screenshot is taken from inside the render stage of the next frame. The hook
        // captures locals by reference, so it must be removed before returning. The result stays
        // false if the hook never ran or the file could not be written.
        const int hook =
            Platform::FrameHooks::Add(Platform::FrameStage::Render,
                                      [&] { written = backend->Window().GetRenderer().Screenshot(path); });
        Frames(1);
        Platform::FrameHooks::Remove(hook);
        return written;
    }

    // Members are destroyed in reverse order, so the world outlasts the physics, backend and loop
    // built on it, and the services guard goes last.
    StaticServicesGuard services;
    ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    Platform::World world;
    std::unique_ptr<Platform::PhysicsWorld> physics;
    std::unique_ptr<Platform::WindowAppBackend> backend;
    std::unique_ptr<Platform::FrameLoop> loop;

private:
    Platform::AppConfig _savedConfig;
};
} // namespace

TEST_F(MetaScreensInGameTest, APopupRisesOverTheLevel)
{
    ASSERT_TRUE(WaitForLevel());
    auto* popup =
        Korvane::KorEngine::Get<Verdalune::Menu>()->GetController<Verdalune::PopupNotifyController>();
    ASSERT_NE(popup, nullptr);
    popup->SetDescription("Oops!")->Show();
    // Fifty frames, about 0.83 s, give the popup time to rise before it is checked and drawn.
    Frames(50);
    EXPECT_TRUE(popup->View()->Active());
    EXPECT_TRUE(Shoot("popup_over_level"));
}
