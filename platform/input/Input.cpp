/*
 * Turns fed touch, mouse, key and axis events into per-frame state that the queries read. All of
 * it lives in one State reached through S(), without locks, so calls must not overlap between
 * threads. BeginFrame first ages the previous frame and then lets the attached sources feed; feeds
 * from the event pump come after it and before the game's queries. Each feed opens a FeedScope,
 * which decides whether the event may pass and whether it is recorded. A second transition of a
 * touch within one frame waits in a parallel list until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/log/EngineLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Platform
{
namespace
{
constexpr int defaultScreenWidth = 414;
constexpr int defaultScreenHeight = 896;
// One slot per enumerator before Count; slot 0 belongs to None and stays unused.
constexpr int keyCount = static_cast<int>(KeyCode::Count);

// A second transition of one id within a frame, held back for the next frame (see FeedTouch).
struct PendingTransition
{
    bool endPending = false; // went down and up this frame: shows Ended next frame
    TouchPhase endPhase = TouchPhase::Ended;
    bool beginPending = false; // lifted and pressed again this frame: the press shows next frame
    Vector2 beginPosition{0};
};

// Unscoped, so the names convert straight to indexes into State::axes.
enum Axis
{
    Horizontal,
    Vertical,
    AxisCount
};

struct AxisState
{
    float value = 0;
    bool overridden = false;
    float overrideValue = 0;
};

// Reset assigns a fresh State, so the initial values given here are also the reset values.
struct State
{
    std::vector<Touch> touches;
    std::vector<PendingTransition> pending; // parallel to touches

    std::array<bool, keyCount> keyHeld{};
    std::array<bool, keyCount> keyDown{};
    std::array<bool, keyCount> keyUp{};

    Vector2 mousePosition{0};
    std::array<bool, Input::mouseButtonCount> buttonHeld{};
    std::array<bool, Input::mouseButtonCount> buttonDown{};
    std::array<bool, Input::mouseButtonCount> buttonUp{};

    std::array<AxisState, AxisCount> axes{};
    // The smoothing step of a frame runs at the first axis query after the frame's events are in
    // (or at the next BeginFrame when nobody asked), so a key pressed this frame already counts.
    float stepDeltaTime = 0;
    bool stepPending = false;
    std::vector<std::string> warnedAxes;

    int screenWidth = defaultScreenWidth;
    int screenHeight = defaultScreenHeight;

    std::vector<InputSource*> sources;
    // The sources of the frame being fed, kept so that a frame start does not allocate.
    std::vector<InputSource*> feeding;
    // Not owned; null lets the feeds of every source and of the event pump through.
    InputSource* exclusive = nullptr;
    InputSource* current = nullptr; // the source whose Feed is running

    // The caller's vector, not owned: it must stay alive until StopRecording or Reset.
    std::vector<InputEvent>* recording = nullptr;
    long framesBegun = 0;
    int feedDepth = 0; // feeds made by feeds (a mouse button moves touch 0) are not events of their own
};

// Deliberately never destroyed: sources and components may reach Input from static destructors.
State& S()
{
    static State* state = new State();
    return *state;
}

// A lifted touch stays in the list until the next BeginFrame, so code that walks the touches has
// to tell it from a held one.
bool IsLifted(TouchPhase aPhase)
{
    return aPhase == TouchPhase::Ended || aPhase == TouchPhase::Canceled;
}

// An id occurs at most once in the list, because FeedTouch appends only when this finds nothing.
int FindIndex(int aFingerId)
{
    const auto& touches = S().touches;
    for (std::size_t i = 0; i < touches.size(); ++i)
        if (touches[i].fingerId == aFingerId)
            return static_cast<int>(i);
    return -1;
}

// Adds up the steps of a frame: moves from x 10 to 15 and then to 12 leave a delta of 5 - 3 = 2.
// Only Stationary turns into Moved, so a touch that went down this frame keeps showing Began.
void MoveTouch(Touch& aTouch, const Vector2& aPosition)
{
    if (aPosition == aTouch.position)
        return;
    aTouch.deltaPosition += aPosition - aTouch.position;
    aTouch.position = aPosition;
    if (aTouch.phase == TouchPhase::Stationary)
        aTouch.phase = TouchPhase::Moved;
}

int AxisIndex(std::string_view aName)
{
    if (aName == "Horizontal")
        return Horizontal;
    if (aName == "Vertical")
        return Vertical;
    return -1;
}

bool Held(KeyCode aKey)
{
    return S().keyHeld[static_cast<std::size_t>(aKey)];
}

// Two keys for the same direction count once: Right and D give 1, and adding Left gives 1 - 1 = 0.
float RawFromKeys(int aAxis)
{
    const bool positive = aAxis == Horizontal ? Held(KeyCode::RightArrow) || Held(KeyCode::D)
                                              : Held(KeyCode::UpArrow) || Held(KeyCode::W);
    const bool negative = aAxis == Horizontal ? Held(KeyCode::LeftArrow) || Held(KeyCode::A)
                                              : Held(KeyCode::DownArrow) || Held(KeyCode::S);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Moves both axes by one frame's step; stepPending keeps further queries in the same frame from
// moving them again. At sensitivity 3 and a frame of 0.1 s, a held direction takes a resting axis
// from 0 to about 0.3.
void ApplyAxisStep()
{
    State& s = S();
    if (!s.stepPending)
        return;
    s.stepPending = false;
    for (int axis = 0; axis < AxisCount; ++axis)
    {
        float& value = s.axes[static_cast<std::size_t>(axis)].value;
        const float target = RawFromKeys(axis);
        if (target != 0)
        {
            // The product is negative only when the signs differ: at 0.6 with target -1 the value
            // drops to 0, and the step below already takes it to the new side in this frame.
            if (value * target < 0)
                value = 0; // reversal: start from rest instead of gliding through the old side
            value = Math::MoveTowards(value, target, Input::axisSensitivity * s.stepDeltaTime);
        }
        else
            value = Math::MoveTowards(value, 0, Input::axisGravity * s.stepDeltaTime);
    }
}

// Resolves an axis name, warning once per unknown name so a per-frame query does not flood the log.
int CheckedAxis(std::string_view aName)
{
    const int axis = AxisIndex(aName);
    if (axis < 0)
    {
        auto& warned = S().warnedAxes;
        if (std::find(warned.begin(), warned.end(), aName) == warned.end())
        {
            warned.emplace_back(aName);
            EngineLog::Warning("Input: there is no axis named '" + std::string(aName) +
                               "' (known: Horizontal, Vertical)");
        }
    }
    return axis;
}

// Guards the key arrays, which a value outside the enum would index out of bounds.
bool ValidKey(KeyCode aKey)
{
    return aKey > KeyCode::None && aKey < KeyCode::Count;
}
bool ValidButton(int aButton)
{
    return aButton >= 0 && aButton < Input::mouseButtonCount;
}
// Wraps one public feed: tells whether it may reach Input and logs it when it is an event of its own.
class FeedScope
{
public:
    // The initializer reads the depth before the body raises it, so only the outermost feed finds
    // 0 and counts as an event of its own.
    explicit FeedScope(const InputEvent& aEvent) : _outer(S().feedDepth == 0)
    {
        State& s = S();
        ++s.feedDepth;
        // Nested feeds pass because their outer feed was checked already. The event pump feeds
        // while current is null, so an exclusive source shuts it out.
        _allowed = !_outer || s.exclusive == nullptr || s.current == s.exclusive;
        if (_outer && _allowed && s.recording != nullptr)
        {
            s.recording->push_back(aEvent);
            // framesBegun already includes the running frame: the first one after StartRecording
            // gives 1 - 1 = 0. The max keeps events fed before that frame at 0 as well.
            s.recording->back().frame = std::max(0L, s.framesBegun - 1);
        }
    }
    // Runs on every return path, so a refused feed restores the depth too.
    ~FeedScope() { --S().feedDepth; }
    FeedScope(const FeedScope&) = delete;
    FeedScope& operator=(const FeedScope&) = delete;

    bool Allowed() const { return _allowed; }

private:
    bool _outer = false;
    bool _allowed = true;
};

InputEvent MakeEvent(InputEvent::Kind aKind)
{
    InputEvent event;
    event.kind = aKind;
    return event;
}
} // namespace

void Input::BeginFrame(float aUnscaledDeltaTime)
{
    State& s = S();
    // Settles the last frame's step if no axis query did; it has to use that frame's delta time,
    // which is overwritten further down.
    ApplyAxisStep();

    // The index advances only when a touch stays, because an erase moves the next touch into the
    // same slot.
    for (std::size_t i = 0; i < s.touches.size();)
    {
        Touch& touch = s.touches[i];
        PendingTransition& pending = s.pending[i];
        touch.deltaPosition = Vector2(0);
        if (IsLifted(touch.phase))
        {
            if (!pending.beginPending)
            {
                s.touches.erase(s.touches.begin() + static_cast<long>(i));
                // Both lists must lose the same index, or later touches would pick up another
                // touch's pending state.
                s.pending.erase(s.pending.begin() + static_cast<long>(i));
                continue;
            }
            // The held-back press reuses the slot of the lifted touch, so it keeps its place in
            // the order.
            touch.position = pending.beginPosition;
            touch.phase = TouchPhase::Began;
            pending = PendingTransition{};
        }
        else if (pending.endPending)
        {
            // The tap showed Began last frame and shows its lift now; the next BeginFrame removes
            // it.
            touch.phase = pending.endPhase;
            pending = PendingTransition{};
        }
        else
            touch.phase = TouchPhase::Stationary;
        ++i;
    }

    // Only the edges clear. The held arrays carry over, so a key stays down until its release is
    // fed.
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);

    // A NaN, infinite, zero or negative duration becomes a step of length 0, which keeps bad
    // values out of the axes.
    s.stepDeltaTime = std::isfinite(aUnscaledDeltaTime) && aUnscaledDeltaTime > 0 ? aUnscaledDeltaTime : 0.0f;
    s.stepPending = true;

    // Counted before the sources feed, so their events are stamped with the frame that starts
    // here.
    ++s.framesBegun;
    // A source may detach itself or another one while feeding (or reset everything: the walk goes
    // by index, so it ends there).
    s.feeding.assign(s.sources.begin(), s.sources.end());
    for (std::size_t i = 0; i < s.feeding.size(); ++i)
    {
        InputSource* source = s.feeding[i];
        // Looks the pointer up in the live list before using it, so a source detached or destroyed
        // earlier in this walk is not called.
        if (std::find(s.sources.begin(), s.sources.end(), source) != s.sources.end())
        {
            // Lets FeedScope tell this source's feeds from all others.
            s.current = source;
            source->Feed();
            s.current = nullptr;
        }
    }
}

void Input::Reset()
{
    State& s = S();
    // Assigns in place, so references to the State stay valid. It also ends a recording and lifts
    // the exclusive source; sources have to attach again.
    s = State{};
}

int Input::TouchCount()
{
    return static_cast<int>(S().touches.size());
}

const std::vector<Touch>& Input::Touches()
{
    return S().touches;
}

Touch Input::GetTouch(int aIndex)
{
    const auto& touches = S().touches;
    if (aIndex < 0 || aIndex >= static_cast<int>(touches.size()))
    {
        // Logged on each bad call, unlike unknown axis names, which warn once.
        EngineLog::Warning("Input: touch index " + std::to_string(aIndex) + " is out of range (" +
                           std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(aIndex)];
}

// The pointer leads into the touch vector: a new touch or the next BeginFrame can invalidate it,
// so do not keep it across feeds.
const Touch* Input::FindTouch(int aFingerId)
{
    const int index = FindIndex(aFingerId);
    return index < 0 ? nullptr : &S().touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition()
{
    return S().mousePosition;
}

bool Input::GetMouseButton(int aButton)
{
    // The check comes first, so an unknown button answers false instead of indexing outside the
    // array.
    return ValidButton(aButton) && S().buttonHeld[static_cast<std::size_t>(aButton)];
}

bool Input::GetMouseButtonDown(int aButton)
{
    return ValidButton(aButton) && S().buttonDown[static_cast<std::size_t>(aButton)];
}

bool Input::GetMouseButtonUp(int aButton)
{
    return ValidButton(aButton) && S().buttonUp[static_cast<std::size_t>(aButton)];
}

bool Input::GetKey(KeyCode aKey)
{
    return ValidKey(aKey) && Held(aKey);
}

bool Input::GetKeyDown(KeyCode aKey)
{
    return ValidKey(aKey) && S().keyDown[static_cast<std::size_t>(aKey)];
}

bool Input::GetKeyUp(KeyCode aKey)
{
    return ValidKey(aKey) && S().keyUp[static_cast<std::size_t>(aKey)];
}

float Input::GetAxis(std::string_view aName)
{
    const int axis = CheckedAxis(aName);
    if (axis < 0)
        return 0;
    // The first query uses up the frame's step. A key fed after it shows in GetAxisRaw at once but
    // moves the smoothed value only from the next frame's step.
    ApplyAxisStep();
    const AxisState& state = S().axes[static_cast<std::size_t>(axis)];
    return state.overridden ? state.overrideValue : state.value;
}

float Input::GetAxisRaw(std::string_view aName)
{
    const int axis = CheckedAxis(aName);
    if (axis < 0)
        return 0;
    const AxisState& state = S().axes[static_cast<std::size_t>(axis)];
    return state.overridden ? state.overrideValue : RawFromKeys(axis);
}

void Input::SetAxisOverride(std::string_view aName, float aValue)
{
    InputEvent event = MakeEvent(InputEvent::Kind::Axis);
    event.axis = std::string(aName);
    event.value = aValue;
    // The event is logged before its values are checked, so a recording keeps refused calls too
    // and a replay meets the same refusal.
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    const int axis = CheckedAxis(aName);
    if (axis < 0)
        return;
    // Checked before clamping, which has no sensible result for NaN. An earlier override stays in
    // force.
    if (!std::isfinite(aValue))
    {
        EngineLog::Warning("Input: refused a non-finite override for axis '" + std::string(aName) + "'");
        return;
    }
    AxisState& state = S().axes[static_cast<std::size_t>(axis)];
    state.overridden = true;
    state.overrideValue = Math::Clamp(aValue, -1, 1);
}

void Input::ClearAxisOverride(std::string_view aName)
{
    InputEvent event = MakeEvent(InputEvent::Kind::ClearAxis);
    event.axis = std::string(aName);
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    const int axis = CheckedAxis(aName);
    // The smoothed value kept following the keys, so GetAxis goes on from there and not from the
    // overridden value.
    if (axis >= 0)
        S().axes[static_cast<std::size_t>(axis)].overridden = false;
}

int Input::ScreenWidth()
{
    return S().screenWidth;
}

int Input::ScreenHeight()
{
    return S().screenHeight;
}

void Input::SetScreenSize(int aWidth, int aHeight)
{
    InputEvent event = MakeEvent(InputEvent::Kind::ScreenSize);
    event.width = aWidth;
    event.height = aHeight;
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    // Both sides are checked before either is stored, so a bad height never leaves a new width
    // behind.
    if (aWidth <= 0 || aHeight <= 0)
    {
        EngineLog::Warning("Input: refused screen size " + std::to_string(aWidth) + " x " +
                           std::to_string(aHeight) + " (both must be positive)");
        return;
    }
    S().screenWidth = aWidth;
    S().screenHeight = aHeight;
}

// Adds, moves or lifts one touch while showing at most one press or lift of an id per frame. For a
// down and up in frame 1, frame 1 shows Began with endPending set, frame 2 shows Ended, and the
// touch is gone in frame 3.
void Input::FeedTouch(int aFingerId, TouchPhase aPhase, const Vector2& aPosition)
{
    InputEvent event = MakeEvent(InputEvent::Kind::Touch);
    event.id = aFingerId;
    event.phase = aPhase;
    event.position = aPosition;
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    State& s = S();
    const int index = FindIndex(aFingerId);
    if (index < 0)
    {
        if (aPhase == TouchPhase::Began)
        {
            s.touches.push_back(Touch{aFingerId, aPosition, Vector2(0), TouchPhase::Began});
            // Keeps the two lists the same length; index i must mean the same touch in both.
            s.pending.emplace_back();
        }
        return; // moves and lifts of an unknown id were never pressed: nothing to report
    }

    Touch& touch = s.touches[static_cast<std::size_t>(index)];
    PendingTransition& pending = s.pending[static_cast<std::size_t>(index)];
    if (IsLifted(touch.phase))
    {
        // Lifted this frame already: only a new press (held for the next frame) matters.
        if (aPhase == TouchPhase::Began || (pending.beginPending && !IsLifted(aPhase)))
        {
            // Moves after the re-press land here too, so the press appears next frame at its
            // latest position.
            pending.beginPending = true;
            pending.beginPosition = aPosition;
        }
        else if (IsLifted(aPhase))
            pending.beginPending = false; // the re-press lifted too within the frame
        return;
    }
    if (pending.endPending)
        return; // a third transition within one frame: the tap already shown wins

    if (IsLifted(aPhase))
    {
        // The way to the lift position counts as movement, so the last delta is not lost.
        MoveTouch(touch, aPosition);
        // Overwriting Began here would hide the press from this frame's queries.
        if (touch.phase == TouchPhase::Began)
        {
            pending.endPending = true;
            pending.endPhase = aPhase;
        }
        else
            touch.phase = aPhase;
        return;
    }
    MoveTouch(touch, aPosition); // Began on a held id, Moved or Stationary
}

void Input::FeedMouseButton(int aButton, bool aDown, const Vector2& aPosition)
{
    InputEvent event = MakeEvent(InputEvent::Kind::MouseButton);
    event.id = aButton;
    event.down = aDown;
    event.position = aPosition;
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    if (!ValidButton(aButton))
        return;
    State& s = S();
    const auto button = static_cast<std::size_t>(aButton);
    // Must run before buttonHeld changes: on a release the button still counts as held, so touch 0
    // moves along, while on a press there is no touch to move yet.
    if (aButton == 0)
        FeedMouseMove(aPosition); // a release ends touch 0 where the button came up
    else
        s.mousePosition = aPosition;
    // A repeated state has updated the position by now but sets no edge.
    if (aDown == s.buttonHeld[button])
        return;
    // A click within one frame sets both edges and leaves the button not held, so polling the
    // edges still finds it.
    s.buttonHeld[button] = aDown;
    (aDown ? s.buttonDown : s.buttonUp)[button] = true;
    // Runs inside this feed's scope, so only the mouse event is recorded and its replay produces
    // the touch again.
    if (aButton == 0)
        FeedTouch(0, aDown ? TouchPhase::Began : TouchPhase::Ended, aPosition);
}

void Input::FeedMouseMove(const Vector2& aPosition)
{
    InputEvent event = MakeEvent(InputEvent::Kind::MouseMove);
    event.position = aPosition;
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    State& s = S();
    s.mousePosition = aPosition;
    // Without the left button the pointer only hovers, and no touch follows it.
    if (s.buttonHeld[0])
        FeedTouch(0, TouchPhase::Moved, aPosition);
}

void Input::FeedKey(KeyCode aKey, bool aDown)
{
    InputEvent event = MakeEvent(InputEvent::Kind::Key);
    event.key = aKey;
    event.down = aDown;
    const FeedScope scope(event);
    if (!scope.Allowed())
        return;
    if (!ValidKey(aKey))
        return;
    State& s = S();
    const auto key = static_cast<std::size_t>(aKey);
    // Also drops the release of a key that is not held, which is why ReleaseAll can feed a release
    // for every key.
    if (s.keyHeld[key] == aDown)
        return;
    s.keyHeld[key] = aDown;
    (aDown ? s.keyDown : s.keyUp)[key] = true;
}

void Input::ReleaseAll()
{
    const FeedScope scope(MakeEvent(InputEvent::Kind::ReleaseAll));
    if (!scope.Allowed())
        return;
    State& s = S();
    // Walks a copy, so the loop does not depend on what FeedTouch does to the live list. A touch
    // that began this frame still shows Began and turns Canceled in the next one.
    for (const Touch& touch : std::vector<Touch>(s.touches))
        if (!IsLifted(touch.phase))
            FeedTouch(touch.fingerId, TouchPhase::Canceled, touch.position);
    for (std::size_t button = 0; button < s.buttonHeld.size(); ++button)
        if (s.buttonHeld[button])
        {
            s.buttonHeld[button] = false; // touch 0 is canceled above, not ended
            s.buttonUp[button] = true;
        }
    // Starts at 1 to skip None.
    for (int key = 1; key < keyCount; ++key)
        FeedKey(static_cast<KeyCode>(key), false);
}

void Input::AttachSource(InputSource& aSource)
{
    auto& sources = S().sources;
    // Attaching twice keeps the first place, so a source feeds once per frame.
    if (std::find(sources.begin(), sources.end(), &aSource) == sources.end())
        sources.push_back(&aSource);
}

void Input::DetachSource(InputSource& aSource)
{
    auto& sources = S().sources;
    // Removing a source that is not attached changes nothing, so the InputSource destructor can
    // call this unconditionally.
    sources.erase(std::remove(sources.begin(), sources.end(), &aSource), sources.end());
}

// The source must also be attached, since only the walk in BeginFrame makes it current. The others
// still get their Feed calls, but FeedScope drops what they feed.
void Input::SetExclusiveSource(InputSource* aSource)
{
    S().exclusive = aSource;
}

void Input::StartRecording(std::vector<InputEvent>& aLog)
{
    State& s = S();
    s.recording = nullptr;
    // Restarts the frame stamps; the log itself is appended to, not cleared.
    s.framesBegun = 0;
    InputEvent size = MakeEvent(InputEvent::Kind::ScreenSize);
    size.width = s.screenWidth;
    size.height = s.screenHeight;
    aLog.push_back(size);
    s.recording = &aLog;
}

void Input::StopRecording()
{
    S().recording = nullptr;
}

// Goes through the public feeds, so the exclusive source, the value checks and a running recording
// apply as for live input. The event's frame is not looked at: the caller has to replay each event
// in its own frame.
void Input::Replay(const InputEvent& aEvent)
{
    switch (aEvent.kind)
    {
    case InputEvent::Kind::Touch:
        FeedTouch(aEvent.id, aEvent.phase, aEvent.position);
        break;
    case InputEvent::Kind::MouseButton:
        FeedMouseButton(aEvent.id, aEvent.down, aEvent.position);
        break;
    case InputEvent::Kind::MouseMove:
        FeedMouseMove(aEvent.position);
        break;
    case InputEvent::Kind::Key:
        FeedKey(aEvent.key, aEvent.down);
        break;
    case InputEvent::Kind::ReleaseAll:
        ReleaseAll();
        break;
    case InputEvent::Kind::ScreenSize:
        SetScreenSize(aEvent.width, aEvent.height);
        break;
    case InputEvent::Kind::Axis:
        SetAxisOverride(aEvent.axis, aEvent.value);
        break;
    case InputEvent::Kind::ClearAxis:
        ClearAxisOverride(aEvent.axis);
        break;
    }
}
} // namespace Platform
