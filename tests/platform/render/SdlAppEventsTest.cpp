/*
 * Checks how SDL window and app events become the game's pause state. Hand-made events go to
 * SdlAppEvents::Handle, whose result says whether it took the event, and AppPause tells its
 * listeners of each change. The parameterized cases call Handle directly, while the last test goes
 * through SDL's queue and the backend's PollEvents. AppPause is static state shared by the tests,
 * so each one starts from a reset.
 */
#include "platform/render/SdlAppEvents.h"
#include "platform/app/AppBackend.h"
#include "platform/app/AppConfig.h"
#include "platform/app/AppPause.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

using Platform::AppPause;
using Platform::SdlAppEvents;

namespace
{
// SDL tells window events apart in two steps: the type says it is a window event, and
// window.event, a Uint8, says which one.
SDL_Event WindowEvent(SDL_WindowEventID aId)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(aId);
    return event;
}

SDL_Event AppEvent(SDL_EventType aType)
{
    SDL_Event event{};
    event.type = aType;
    return event;
}

struct PauseCase
{
    // Becomes part of the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<SDL_Event> events;
    // What the listener heard, in order (true: paused).
    std::vector<bool> heard;
    bool pausedAtTheEnd;
};

class SdlAppEventsTest : public ::testing::TestWithParam<PauseCase>
{
protected:
    // Without the reset, a case that ends paused, as StillInTheBackground does, would leak into
    // the next one.
    void SetUp() override { AppPause::Reset(); }
    void TearDown() override { AppPause::Reset(); }
};
} // namespace

// Each reason pauses on its own; the game resumes only when the last one is gone, and the
// listeners hear each change once.
TEST_P(SdlAppEventsTest, EventsPauseAndResumeOncePerChange)
{
    std::vector<bool> heard;
    AppPause::AddListener([&](bool aPaused) { heard.push_back(aPaused); });
    // Handle must return true even for an event that changes nothing, such as RESTORED without a
    // pause before it.
    for (const SDL_Event& event : GetParam().events)
        EXPECT_TRUE(SdlAppEvents::Handle(&event)) << "event " << event.type;
    EXPECT_EQ(heard, GetParam().heard);
    EXPECT_EQ(AppPause::IsPaused(), GetParam().pausedAtTheEnd);
}

// In the focus case, losing focus pauses (true), minimizing adds a second reason silently,
// regaining focus leaves one reason, and restoring removes it (false). The two phone background
// events act as one reason, since a single foreground event ends the pause.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlAppEventsTest,
    ::testing::Values(
        PauseCase{"MinimizeAndRestore",
                  {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                  {true, false},
                  false},
        PauseCase{"PhoneBackgroundAndForeground",
                  {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND),
                   AppEvent(SDL_APP_DIDENTERFOREGROUND)},
                  {true, false},
                  false},
        PauseCase{"FocusLostThenMinimizedResumesOnlyWhenBothAreBack",
                  {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                  {true, false},
                  false},
        PauseCase{"StillInTheBackground",
                  {AppEvent(SDL_APP_WILLENTERBACKGROUND), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {true},
                  true},
        PauseCase{"ResumingWhatNeverPausedIsSilent",
                  {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {},
                  false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(SdlAppEvents, OtherEventsAreLeftAlone)
{
    AppPause::Reset();
    const SDL_Event key = AppEvent(SDL_KEYDOWN);
    // Its type is the same as that of the minimize event, so the type alone must not decide.
    const SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_RESIZED);
    EXPECT_FALSE(SdlAppEvents::Handle(&key));
    EXPECT_FALSE(SdlAppEvents::Handle(&resized));
    EXPECT_FALSE(SdlAppEvents::Handle(nullptr));
    EXPECT_FALSE(AppPause::IsPaused());
}

// The window backend's event pump takes the events from SDL's queue to the pause state, as a
// phone's home button would.
TEST(SdlAppEvents, TheWindowBackendPassesQueuedEventsOn)
{
    AppPause::Reset();
    Platform::AppConfig config;
    config.headless = true;
    auto backend = Platform::AppBackend::Create("offscreen", config);
    ASSERT_NE(backend, nullptr);
    backend->PollEvents(); // whatever the window's creation queued
    std::vector<bool> heard;
    // Added after the first poll, so events from the window's creation cannot show up in heard.
    AppPause::AddListener([&](bool aPaused) { heard.push_back(aPaused); });

    SDL_Event background = AppEvent(SDL_APP_WILLENTERBACKGROUND);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&background), 1) << SDL_GetError();
    backend->PollEvents();
    EXPECT_TRUE(AppPause::IsPaused());
    SDL_Event foreground = AppEvent(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_EQ(SDL_PushEvent(&foreground), 1) << SDL_GetError();
    backend->PollEvents();
    EXPECT_FALSE(AppPause::IsPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The listener holds a reference to heard and no fixture cleans up here, so the reset runs
    // while heard still exists.
    AppPause::Reset();
}
