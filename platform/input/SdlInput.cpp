/*
 * Routes SDL events by type to a key, mouse, finger or window path, which converts the data and
 * calls Input. The paths share one static State: AttachWindow sets the window, a finger going down
 * adds a map entry, and lifting it or losing focus removes it. Mouse positions need the window for
 * their scale and Input's screen height for the flip, so AttachWindow and size events push the
 * window's pixel size into Input.
 */
#include "platform/input/SdlInput.h"

#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace Platform
{
namespace
{
struct State
{
    SDL_Window* window = nullptr;
    std::map<SDL_FingerID, int> fingers; // SDL finger -> our touch id
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S()
{
    static State state;
    return state;
}

// Window points to pixels, per axis (differs from 1 on high-DPI screens).
Vector2 PointScale()
{
    SDL_Window* window = S().window;
    if (window == nullptr)
        return Vector2(1);
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    // A window without a size would mean dividing by zero, so it counts as unscaled.
    if (pointsW <= 0 || pointsH <= 0)
        return Vector2(1);
    return Vector2(static_cast<float>(pixelsW) / static_cast<float>(pointsW),
                   static_cast<float>(pixelsH) / static_cast<float>(pointsH));
}

// Scales first, then flips y in pixels: at scale 2 and a screen height of 1200, y 100 becomes 1200
// - 200 = 1000.
Vector2 MouseToScreen(int aX, int aY)
{
    const Vector2 scale = PointScale();
    return Vector2(static_cast<float>(aX) * scale.x,
                   static_cast<float>(Input::ScreenHeight()) - static_cast<float>(aY) * scale.y);
}

// Fractions of the window need no point scale, just the pixel size: y 0.25 on a screen 1200 high
// becomes 900.
Vector2 FingerToScreen(float aX, float aY)
{
    return Vector2(aX * static_cast<float>(Input::ScreenWidth()),
                   (1.0f - aY) * static_cast<float>(Input::ScreenHeight()));
}

void RefreshScreenSize()
{
    if (S().window == nullptr)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(S().window, &width, &height);
    // An empty size is skipped, so Input keeps the one it had.
    if (width > 0 && height > 0)
        Input::SetScreenSize(width, height);
}

// An id is free when no finger is mapped to it and Input finds no touch under it; the second test
// also covers touches that did not come from the finger map. With 0 and 2 taken it returns 1.
int FreeTouchId()
{
    const auto& fingers = S().fingers;
    for (int id = 0;; ++id)
    {
        const bool mapped = std::any_of(fingers.begin(), fingers.end(),
                                        [id](const auto& aPair) { return aPair.second == id; });
        if (!mapped && Input::FindTouch(id) == nullptr)
            return id;
    }
}

// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts.
KeyCode ToKeyCode(SDL_Scancode aScancode)
{
    // Relies on F1 to F12 being consecutive in both enums: F5 is 4 past F1 in SDL and so becomes
    // the value 4 past KeyCode::F1.
    if (aScancode >= SDL_SCANCODE_F1 && aScancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (aScancode - SDL_SCANCODE_F1));
    switch (aScancode)
    {
    case SDL_SCANCODE_ESCAPE:
    // Android's back button arrives as this scancode and so acts as Escape.
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_GRAVE:
        return KeyCode::Backquote;
    case SDL_SCANCODE_Q:
        return KeyCode::Q;
    case SDL_SCANCODE_E:
        return KeyCode::E;
    case SDL_SCANCODE_R:
        return KeyCode::R;
    case SDL_SCANCODE_T:
        return KeyCode::T;
    case SDL_SCANCODE_W:
        return KeyCode::W;
    case SDL_SCANCODE_A:
        return KeyCode::A;
    case SDL_SCANCODE_S:
        return KeyCode::S;
    case SDL_SCANCODE_D:
        return KeyCode::D;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    default:
        return KeyCode::None;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
int ToButton(Uint8 aButton)
{
    switch (aButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Handle takes a negative button as not handled, so extra mouse buttons never reach Input.
        return -1;
    }
}

bool HandleFinger(const SDL_TouchFingerEvent& aEvent, Uint32 aType)
{
    if (aEvent.touchId == SDL_MOUSE_TOUCHID)
        return false;
    auto& fingers = S().fingers;
    const Vector2 position = FingerToScreen(aEvent.x, aEvent.y);
    auto found = fingers.find(aEvent.fingerId);
    if (aType == SDL_FINGERDOWN)
    {
        // A second down for a finger already in the map keeps its touch id.
        if (found == fingers.end())
            found = fingers.emplace(aEvent.fingerId, FreeTouchId()).first;
        Input::FeedTouch(found->second, TouchPhase::Began, position);
        return true;
    }
    if (found == fingers.end())
        return true; // a finger that went down before the window had focus
    if (aType == SDL_FINGERMOTION)
        Input::FeedTouch(found->second, TouchPhase::Moved, position);
    else
    {
        // The touch id is read from the entry, so it is erased only after the feed; that makes the
        // id available to FreeTouchId again.
        Input::FeedTouch(found->second, TouchPhase::Ended, position);
        fingers.erase(found);
    }
    return true;
}

bool HandleWindow(const SDL_WindowEvent& aEvent)
{
    switch (aEvent.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        RefreshScreenSize();
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys and fingers lifted while another window has focus never report their release.
        Input::ReleaseAll();
        // Later motion or up events of these fingers find no entry, and HandleFinger drops them
        // until the finger goes down again.
        S().fingers.clear();
        return true;
    default:
        return false;
    }
}
} // namespace

void SdlInput::AttachWindow(void* aSdlWindow)
{
    // Stored first, because RefreshScreenSize reads the window from the state; for null it returns
    // at once and Input's size stays.
    S().window = static_cast<SDL_Window*>(aSdlWindow);
    RefreshScreenSize();
}

bool SdlInput::Handle(const void* aSdlEvent)
{
    if (aSdlEvent == nullptr)
        return false;
    const SDL_Event& event = *static_cast<const SDL_Event*>(aSdlEvent);
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const KeyCode key = ToKeyCode(event.key.keysym.scancode);
        if (key == KeyCode::None)
            return false;
        Input::FeedKey(key, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        Input::FeedMouseMove(MouseToScreen(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int button = ToButton(event.button.button);
        if (event.button.which == SDL_TOUCH_MOUSEID || button < 0)
            return false;
        Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                               MouseToScreen(event.button.x, event.button.y));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(event.tfinger, event.type);
    case SDL_WINDOWEVENT:
        return HandleWindow(event.window);
    default:
        return false;
    }
}

void SdlInput::Reset()
{
    // Input is not told: its screen size and the touches already fed stay as they are.
    S() = State{};
}
} // namespace Platform
