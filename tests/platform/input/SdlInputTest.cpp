/*
 * Builds SDL events by hand, passes them to SdlInput::Handle and checks what arrives in Input.
 * Handle turns fingers, mouse buttons, motion, scancodes and focus loss into Input's feeds, and
 * its result tells whether it took the event. Two states are involved, Input's own and SdlInput's
 * record of which finger has which touch id, so both are reset around each test. No window or
 * event queue is needed.
 */
#include "platform/input/SdlInput.h"
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Platform;

// Without a window, positions convert through Input's screen size (points equal pixels).
namespace
{
class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::Reset();
        SdlInput::Reset();
        // With this size the fractions used below mostly give whole pixels: 0.25 of 400 is 100.
        Input::SetScreenSize(400, 800);
        Input::BeginFrame(0.016f);
    }
    void TearDown() override
    {
        SdlInput::Reset();
        Input::Reset();
    }

    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards. The default device is an ordinary touch device; a test passes SDL_MOUSE_TOUCHID
    // to imitate a touch made from the mouse.
    static bool Finger(Uint32 aType, SDL_FingerID aFinger, float aX, float aY, SDL_TouchID aDevice = 1)
    {
        SDL_Event event{};
        event.type = aType;
        event.tfinger.touchId = aDevice;
        event.tfinger.fingerId = aFinger;
        event.tfinger.x = aX;
        event.tfinger.y = aY;
        return SdlInput::Handle(&event);
    }
    // Mouse positions are in window points from the top left, not fractions. aWhich tells a real
    // mouse from SDL_TOUCH_MOUSEID.
    static bool MouseButton(Uint32 aType, Uint8 aButton, int aX, int aY, Uint32 aWhich = 0)
    {
        SDL_Event event{};
        event.type = aType;
        event.button.which = aWhich;
        event.button.button = aButton;
        event.button.x = aX;
        event.button.y = aY;
        return SdlInput::Handle(&event);
    }
    static bool MouseMotion(int aX, int aY, Uint32 aWhich = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = aWhich;
        event.motion.x = aX;
        event.motion.y = aY;
        return SdlInput::Handle(&event);
    }
    // Fills in the scancode but no key symbol, so the mapping has to work from the key's place on
    // the keyboard, whatever the layout.
    static bool Key(Uint32 aType, SDL_Scancode aScancode, bool aRepeat = false)
    {
        SDL_Event event{};
        event.type = aType;
        event.key.keysym.scancode = aScancode;
        event.key.repeat = aRepeat ? 1 : 0;
        return SdlInput::Handle(&event);
    }
};
} // namespace

TEST_F(SdlInputTest, FingersBecomeBottomLeftPixelTouchesWithLowestFreeIds)
{
    // SDL's finger ids can be any number, so they are mapped to small ones in press order: 9001
    // becomes 0 and 42 becomes 1. The second finger is at the bottom edge, where y is 0.
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    ASSERT_NE(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(0)->position, Vector2(100, 600)) << "y flips: 0.25 from the top is 600 up";
    ASSERT_NE(Input::FindTouch(1), nullptr);
    EXPECT_EQ(Input::FindTouch(1)->position, Vector2(200, 0));

    Input::BeginFrame(0.016f);
    Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(1)->deltaPosition, Vector2(0, 400));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);

    // The ended touch leaves Input here. Finger 42 still holds id 1, so the new finger gets 0, the
    // lowest free id.
    Input::BeginFrame(0.016f);
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    ASSERT_NE(Input::FindTouch(0), nullptr) << "id 0 is free again";
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, MouseIsTouchZeroAndSyntheticEventsAreIgnored)
{
    // Mouse y flips as well: 800 - 20 is 780.
    EXPECT_TRUE(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_NE(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(0)->position, Vector2(10, 780));

    // A finger while the mouse holds touch 0 takes the next id.
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    EXPECT_NE(Input::FindTouch(1), nullptr);

    // SDL's mouse events made from touches, and touches made from the mouse, would double up.
    EXPECT_FALSE(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(MouseMotion(50, 50, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    // The button is still held and there are still two touches, the mouse and finger 5, so the
    // refused events changed nothing.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 2);

    // SDL numbers the right button 3 while Input calls it 1, so the number has to be translated.
    // The X1 button has no counterpart and is refused.
    EXPECT_TRUE(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20));
}

TEST_F(SdlInputTest, KeysMapByScancode)
{
    struct Case
    {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // Two scancodes lead to Escape: SDL reports Android's back button as AC_BACK, so it acts like
    // the Escape key.
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                          {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                          {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
                          {SDL_SCANCODE_SPACE, KeyCode::Space},
                          {SDL_SCANCODE_Q, KeyCode::Q},
                          {SDL_SCANCODE_T, KeyCode::T},
                          {SDL_SCANCODE_R, KeyCode::R},
                          {SDL_SCANCODE_A, KeyCode::A},
                          {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                          {SDL_SCANCODE_F12, KeyCode::F12}};
    for (const Case& c : cases)
    {
        // No frame passes inside the loop, so a down edge would last into the next case. Without
        // the reset the second Escape row could pass on the edge left by the first.
        Input::Reset();
        EXPECT_TRUE(Key(SDL_KEYDOWN, c.scancode)) << SDL_GetScancodeName(c.scancode);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
        Key(SDL_KEYUP, c.scancode);
        EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_FALSE(Key(SDL_KEYDOWN, SDL_SCANCODE_Z)) << "keys the game does not use are not input";
}

TEST_F(SdlInputTest, FocusLossReleasesEverything)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_D);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Input::BeginFrame(0.016f);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Key and finger releases may never arrive once the window has lost focus, so everything held
    // is let go at this point.
    EXPECT_TRUE(SdlInput::Handle(&event));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Canceled);

    // The finger's late release after focus came back is not a touch of ours any more.
    Input::BeginFrame(0.016f);
    // Focus loss also ended the link between finger 3 and its id, so this release finds no touch
    // to end.
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, NullAndForeignEventsAreNotInput)
{
    EXPECT_FALSE(SdlInput::Handle(nullptr));
    SDL_Event event{};
    // A quit event belongs to someone else; false tells the caller it was not used as input.
    event.type = SDL_QUIT;
    EXPECT_FALSE(SdlInput::Handle(&event));
}
