/*
 * Turns touches and error log entries into calls that show or hide the debug console. Awake hooks
 * the log and the console's visibility, while Update first refreshes one slot of _swipes per touch
 * and then counts the slots that hold a swipe. A slot's start position lives from one frame to the
 * next, but its verdict lasts a single frame. Visibility changes travel the other way, from the
 * console's listener to EventToggleConsole.
 */
#include "game/services/ConsoleHelper.h"

#include "framework/utils/KorAngle.h"
#include "platform/console/DebugConsole.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::ConsoleHelper, "ConsoleHelper", PLATFORM_FIELD(minDistanceForSwipe),
                     PLATFORM_FIELD(detectSwipeOnlyAfterRelease))

namespace Verdalune
{
// Clears only the verdict; the positions stay, because the start stored in the Began frame is
// still needed when the finger moves or lifts frames later.
void SwipeData::Reset()
{
    isSwiped = false;
    side = SwipeSide::None;
    corner = SwipeCorner::None;
}

float SwipeData::VerticalDistance() const
{
    return std::fabs(startPosition.y - endPosition.y);
}

float SwipeData::HorizontalDistance() const
{
    return std::fabs(startPosition.x - endPosition.x);
}

bool SwipeData::DetectSwipe(float aMinDistance)
{
    Reset();
    // A stroke of exactly aMinDistance does not count: with 10, a length of 10 is refused and 10.5
    // is accepted.
    if (glm::length(startPosition - endPosition) <= aMinDistance)
        return false;
    // The difference is start minus end, so its signs are reversed: from (100, 500) to (110, 300)
    // d is (-10, 200), the vertical part is larger and positive, and the side is Down. Equal parts
    // count as horizontal.
    const Platform::Vector2 d = startPosition - endPosition;
    if (std::fabs(d.y) > std::fabs(d.x))
        side = d.y > 0 ? SwipeSide::Down : SwipeSide::Up;
    else
        side = d.x > 0 ? SwipeSide::Left : SwipeSide::Right;
    const float angle = Korvane::KorAngle::BetweenDeg(startPosition, endPosition);
    const bool inside = std::fabs(angle) <= 90;
    if (angle < 0)
        corner = inside ? SwipeCorner::LeftUp : SwipeCorner::RightUp;
    else
        corner = inside ? SwipeCorner::LeftDown : SwipeCorner::RightDown;
    isSwiped = true;
    return true;
}

void ConsoleHelper::Awake()
{
    _logListener = Platform::EngineLog::AddListener(
        [this](Platform::LogSeverity aSeverity, std::string_view, const void*)
        { LogCallbackHandler(static_cast<int>(aSeverity)); });
    _visibilityListener = Platform::DebugConsole::Instance().AddVisibilityListener(
        [this](bool aVisible) { VisibilityChangedHandler(aVisible); });
}

// Both listeners capture this, so leaving either registered would let the log or the console call
// a destroyed component.
void ConsoleHelper::OnDestroy()
{
    Platform::EngineLog::RemoveListener(_logListener);
    Platform::DebugConsole::Instance().RemoveVisibilityListener(_visibilityListener);
}

void ConsoleHelper::Update()
{
    UpdateTouchInput();
}

void ConsoleHelper::LogCallbackHandler(int aSeverity)
{
    if (aSeverity == static_cast<int>(Platform::LogSeverity::Error))
        Platform::DebugConsole::Instance().Show(true);
}

void ConsoleHelper::VisibilityChangedHandler(bool aActive)
{
    EventToggleConsole.Raise(aActive);
}

void ConsoleHelper::UpdateTouchInput()
{
    for (SwipeData& swipe : _swipes)
        swipe.Reset();
    const auto& touches = Platform::Input::Touches();
    for (std::size_t i = 0; i < touches.size() && i < _swipes.size(); ++i)
    {
        SwipeData& swipe = _swipes[i];
        const Platform::Touch& touch = touches[i];
        switch (touch.phase)
        {
        case Platform::TouchPhase::Began:
            swipe.startPosition = swipe.endPosition = touch.position;
            break;
        case Platform::TouchPhase::Moved:
            if (!detectSwipeOnlyAfterRelease)
            {
                swipe.endPosition = touch.position;
                // Measured from the stroke's start, not from the last frame, so a finger past the
                // minimum counts again in each frame it moves.
                swipe.DetectSwipe(minDistanceForSwipe);
            }
            break;
        case Platform::TouchPhase::Ended:
        case Platform::TouchPhase::Canceled:
            swipe.endPosition = touch.position;
            swipe.DetectSwipe(minDistanceForSwipe);
            break;
        case Platform::TouchPhase::Stationary:
            break;
        }
    }
    // Three fingers swiping the same way: down opens the console, up closes it.
    const SwipeData* second = nullptr;
    int swiped = 0;
    for (const SwipeData& swipe : _swipes)
    {
        if (!swipe.isSwiped)
            continue;
        if (++swiped == 2)
            second = &swipe;
        if (swiped == 3)
        {
            if (swipe.side == second->side && swipe.side == SwipeSide::Up)
                Platform::DebugConsole::Instance().Hide();
            else if (swipe.side == second->side && swipe.side == SwipeSide::Down)
                Platform::DebugConsole::Instance().Show(true);
            return;
        }
    }
}
} // namespace Verdalune
