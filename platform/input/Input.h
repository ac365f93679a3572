#pragma once
// Player input as the game reads it: touches, the mouse, a few keys, two keyboard axes and the
// screen size. Positions are screen pixels with the origin at the bottom-left corner and y up,
// so they map straight onto the UI's coordinates (the UI camera converts to its units).
//
// Frame protocol, driven by the frame loop:
//   Input::BeginFrame(dt);     // phases advance, per-frame key edges clear, sources feed
//   ...Feed*() from the event pump (SdlInput) ...
//   ...the game reads Input during Update...

#include "platform/math/Math.h"

#include <string_view>
#include <vector>

namespace Platform
{
class InputSource;
struct InputEvent;

enum class TouchPhase
{
    Began,      // went down this frame
    Moved,      // moved this frame
    Stationary, // held without moving this frame
    Ended,      // lifted this frame; gone next frame
    Canceled    // taken away by the system (focus lost); gone next frame, never a click
};

struct Touch
{
    int fingerId = -1;
    /// Pixels, origin bottom-left, y up.
    Vector2 position{0};
    /// Movement since the previous frame; for a touch that began this frame, since it went down.
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode
{
    None,
    Escape, // also the phone's back button
    Space,
    Return,
    Backquote, // opens the debug console
    Q,
    E,
    R,
    T,
    W,
    A,
    S,
    D,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// The input state of the process. One frame's worth of events is fed between two BeginFrame
/// calls; every query answers for the current frame.
class Input
{
public:
    /// How fast a keyboard axis moves towards a held direction and falls back to 0, units/s.
    static constexpr float axisSensitivity = 3;
    static constexpr float axisGravity = 3;
    /// Mouse buttons: 0 left (also touch 0), 1 right, 2 middle.
    static constexpr int mouseButtonCount = 3;

    /// Starts a frame that lasted aUnscaledDeltaTime seconds: ended touches go, the others become
    /// stationary, key and button edges clear, then every attached source feeds its input.
    static void BeginFrame(float aUnscaledDeltaTime);
    /// Back to a fresh state: no touches, keys, overrides or sources; default screen size.
    static void Reset();

    // Touches, in the order they went down.
    static int TouchCount();
    static const std::vector<Touch>& Touches();
    /// The touch at aIndex; a touch with fingerId -1 (and a warning) when out of range.
    static Touch GetTouch(int aIndex);
    /// The touch with that id, or null.
    static const Touch* FindTouch(int aFingerId);

    // Mouse.
    static Vector2 MousePosition();
    static bool GetMouseButton(int aButton);
    static bool GetMouseButtonDown(int aButton);
    static bool GetMouseButtonUp(int aButton);

    // Keys: held now, went down this frame, went up this frame.
    static bool GetKey(KeyCode aKey);
    static bool GetKeyDown(KeyCode aKey);
    static bool GetKeyUp(KeyCode aKey);

    /// "Horizontal" (arrows left/right, A/D) or "Vertical" (arrows up/down, W/S), in −1..1,
    /// smoothed: moves towards the held direction at axisSensitivity, back to 0 at axisGravity,
    /// and drops to 0 at once when the opposite direction is pressed. Another name warns once and
    /// gives 0.
    static float GetAxis(std::string_view aName);
    /// The same axis unsmoothed: −1, 0 or 1 (both directions held cancel out).
    static float GetAxisRaw(std::string_view aName);
    /// Makes both GetAxis and GetAxisRaw return aValue (clamped to −1..1) until cleared; scripted
    /// input and the autoplay bot steer through it. The keyboard smoothing goes on underneath.
    static void SetAxisOverride(std::string_view aName, float aValue);
    static void ClearAxisOverride(std::string_view aName);

    /// Screen size in pixels; 414 × 896 until a window reports its size.
    static int ScreenWidth();
    static int ScreenHeight();
    /// Non-positive sizes are refused with a warning.
    static void SetScreenSize(int aWidth, int aHeight);

    // Feeding, from the event pump and input sources.
    /// Began adds a touch (a second Began of a held id counts as a move), Moved moves it, Ended
    /// and Canceled lift it. A touch that goes down and up within one frame still shows Began in
    /// that frame and Ended in the next, so a quick tap is never lost; likewise an id that lifts and
    /// goes down again in one frame shows the new press in the next frame.
    static void FeedTouch(int aFingerId, TouchPhase aPhase, const Vector2& aPosition);
    /// The left button drives touch 0.
    static void FeedMouseButton(int aButton, bool aDown, const Vector2& aPosition);
    static void FeedMouseMove(const Vector2& aPosition);
    /// Repeated downs of a held key are no new edges.
    static void FeedKey(KeyCode aKey, bool aDown);
    /// Lifts every key and button and cancels every touch (the window lost focus).
    static void ReleaseAll();

    /// Sources feed in attach order at every BeginFrame. A source detaches itself when destroyed.
    static void AttachSource(InputSource& aSource);
    static void DetachSource(InputSource& aSource);
    /// While set, only what aSource feeds reaches Input: the event pump and the other sources are
    /// dropped, so a replay is not mixed with live input. Null lifts it.
    static void SetExclusiveSource(InputSource* aSource);

    /// From now on every event that reaches Input (touches, mouse, keys, axis overrides, screen
    /// sizes; not the calls they make in turn) is appended to aLog, stamped with its frame: 0 until
    /// the first BeginFrame after this call has run, then one more per BeginFrame. The current
    /// screen size is logged first. Replaying the log in the same frames rebuilds the same input.
    static void StartRecording(std::vector<InputEvent>& aLog);
    static void StopRecording();
    /// Feeds one logged event as it was first fed.
    static void Replay(const InputEvent& aEvent);
};
} // namespace Platform
