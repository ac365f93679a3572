/*
 * Checks the full-screen fade that covers a change of screen, together with its ring-shaped
 * preloader. A callback set before Show or Hide is kept until a fade of that kind completes, runs
 * once and is then dropped, while the completion events are raised for each finished fade. Frames
 * of 10 ms let the tests look just before and just after the moment a fade should end. Cutting a
 * fade short, skipping it or removing the controller must not report a completion.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/kit/PreloaderView.h"
#include "game/ui/transition/TransitionController.h"
#include "game/ui/transition/TransitionView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"

#include <cmath>

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
// Writes both completion events into one log, so a test can see which were raised and in what
// order, separately from the one-shot callbacks.
class TransitionTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        transition = menu->Create<TransitionController>();
        view = transition->View();
        ASSERT_NE(view, nullptr);
        transition->EventShowComplete.Add([this] { log.push_back("shown"); });
        transition->EventHideComplete.Add([this] { log.push_back("hidden"); });
    }
    /// Frames of 10 ms, so times land on whole frames.
    void Wait(float aSeconds) { Run(aSeconds, 0.01f); }

    TransitionController* transition = nullptr;
    TransitionView* view = nullptr;
    std::vector<std::string> log;
};
} // namespace

TEST_F(TransitionTest, CreatedAnchoredAndHidden)
{
    EXPECT_FALSE(view->Object().ActiveSelf());
    // The view reaches 10 units past each edge of the screen, hence 20 more in each direction.
    EXPECT_FLOAT_EQ(view->Widget()->width, uiRoot->Width() + 20);
    EXPECT_FLOAT_EQ(view->Widget()->height, uiRoot->Height() + 20);
}

TEST_F(TransitionTest, ShowWithDelayWaitsThenFades)
{
    int done = 0;
    // The delay of 0.25 s comes before a fade of 0.25 s, so completion is due at 0.5 s. The checks
    // fall at 0.24 s, still fully clear; at 0.37 s, partly faded; at 0.49 s, not done; and at 0.51
    // s, done.
    transition->OnShowComplete([&done] { ++done; })->Show(0.25f);
    EXPECT_TRUE(view->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 0);
    Wait(0.24f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0);
    Wait(0.13f);
    EXPECT_GT(view->Alpha(), 0.3f);
    EXPECT_LT(view->Alpha(), 1);
    EXPECT_EQ(done, 0);
    Wait(0.12f); // 0.49 s
    EXPECT_EQ(done, 0);
    Wait(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(view->Alpha(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));

    // One-shot: the next show raises the event but has no callback any more.
    transition->Show();
    Wait(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TransitionTest, ShowImmediatelyIsQuiet)
{
    int done = 0;
    // The callback is set on purpose: the immediate form must neither run it nor raise the event,
    // even half a second later.
    transition->OnShowComplete([&done] { ++done; })->ShowImmediately();
    EXPECT_TRUE(view->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 1);
    Wait(0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TransitionTest, HideFadesOutThenDeactivates)
{
    transition->ShowImmediately();
    int done = 0;
    transition->OnHideComplete([&done] { ++done; })->Hide();
    // The fade-out also takes 0.25 s. The object must stay active until it ends, or the cover
    // would vanish in one frame.
    Wait(0.24f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(view->Object().ActiveSelf());
    Wait(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->Object().ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
}

TEST_F(TransitionTest, AFadeCutShortKeepsItsCallbackForTheNextOne)
{
    int shown = 0;
    transition->OnShowComplete([&shown] { ++shown; })->Show(0);
    Wait(0.1f);
    // The fade-in is stopped 0.1 s into its 0.25 s. Its callback is not dropped but stays stored,
    // the finished hide does not run it, and the next completed show does.
    transition->Hide(); // kills the fade-in
    Wait(0.3f);
    EXPECT_EQ(shown, 0);
    transition->Show(0);
    Wait(0.3f);
    EXPECT_EQ(shown, 1);
}

// Eight dots stand 45° apart, so dot 3 sits at 3 × 45 = 135° and is turned by the same angle. The
// light moves one dot each eighth of a second with falling index, wrapping from 0 to 7.
TEST_F(TransitionTest, PreloaderRingLightsBackwardsRoundTheRing)
{
    transition->ShowImmediately();
    PreloaderView* preloader = view->preloader;
    ASSERT_NE(preloader, nullptr);
    // A frame of zero length lets the ring be built and placed without moving the light, so the
    // starting values can be compared exactly.
    Platform::Time::BeginFrame(0);
    world.Update(); // Start, then the first Update with no time passed
    const auto& items = preloader->Items();
    ASSERT_EQ(items.size(), 8u);
    Platform::UiSprite* dot3 = items[3].sprite;
    ASSERT_NE(dot3, nullptr);
    const Platform::Vector3 p = dot3->GetTransform().LocalPosition();
    EXPECT_NEAR(std::atan2(p.y, p.x) * Platform::Math::Rad2Deg, 135, 1e-3);
    EXPECT_NEAR(glm::length(Platform::Vector2(p)), preloader->radius, 1e-3);
    EXPECT_NEAR(dot3->GetTransform().LocalEulerAngles().z, 135, 1e-3);
    EXPECT_FLOAT_EQ(items[3].time, 0.0625f);
    EXPECT_FLOAT_EQ(dot3->alpha, 0.35f);

    // The first dot to light is the last one, about an eighth of a second in.
    Run(0.12f, 0.01f);
    EXPECT_EQ(preloader->NextIndex(), 0);
    Run(0.02f, 0.01f);
    EXPECT_EQ(preloader->NextIndex(), 7);
    // A dot's time is set to about 0.25 s when it lights; the tolerance allows for the frame in
    // which that happens.
    EXPECT_NEAR(items[7].time, 0.25f, 0.01f);
    Run(0.13f, 0.01f);
    EXPECT_EQ(preloader->NextIndex(), 6);
}

TEST_F(TransitionTest, PreloaderShowsAndHides)
{
    transition->ShowImmediately();
    // The immediate form takes effect without a frame, while ShowPreloader activates the ring at
    // alpha 0 and fades it in. When hiding, the ring is deactivated only after its fade.
    transition->ShowPreloaderImmediately(false);
    EXPECT_FALSE(view->preloader->Object().ActiveSelf());
    transition->ShowPreloader(true);
    EXPECT_TRUE(view->preloader->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(view->preloader->Alpha(), 0);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(view->preloader->Alpha(), 1);
    transition->ShowPreloader(false);
    Wait(0.3f);
    EXPECT_FALSE(view->preloader->Object().ActiveSelf());
}

TEST_F(TransitionTest, MissingPreloaderIsReported)
{
    // A view without a preloader must lead to a logged message, not to a null access.
    view->preloader = nullptr;
    transition->ShowPreloader(true);
    EXPECT_TRUE(Logged("No preloader in the Transition screen."));
}

TEST_F(TransitionTest, RemovedWhileFadingCallsNothingBack)
{
    int done = 0;
    transition->OnShowComplete([&done] { ++done; })->Show(0);
    Wait(0.1f);
    // The fade is still running here. Destroying the controller must end it, because the callback
    // refers to things that may be gone by the time the fade would have finished.
    menu->DestroyController<TransitionController>();
    Wait(0.3f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(menu->GetController<TransitionController>(), nullptr);
}
