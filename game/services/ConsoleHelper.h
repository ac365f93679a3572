#pragma once

#include "framework/core/KorEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <array>

namespace Verdalune
{
enum class SwipeSide
{
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4
};

enum class SwipeCorner
{
    None = 0,
    LeftUp = 1,
    RightUp = 2,
    RightDown = 3,
    LeftDown = 4
};

/// One finger's stroke on the screen, in screen pixels.
struct SwipeData
{
    Platform::Vector2 startPosition{0, 0};
    Platform::Vector2 endPosition{0, 0};
    SwipeSide side = SwipeSide::None;
    SwipeCorner corner = SwipeCorner::None;
    bool isSwiped = false;

    void Reset();
    float VerticalDistance() const;
    float HorizontalDistance() const;
    /// Whether the stroke is longer than aMinDistance; fills side and corner when it is.
    bool DetectSwipe(float aMinDistance);
};

/// Opens the debug console with a three-finger swipe down and closes it with one up, and opens
/// it on every error written to the log.
class ConsoleHelper : public Platform::Component
{
    PLATFORM_COMPONENT(ConsoleHelper, Platform::Component)

public:
    static constexpr std::size_t SwipeCount = 20;

    /// Raised with the console's new visibility.
    Korvane::KorEvent<bool> EventToggleConsole;

    float minDistanceForSwipe = 10;
    bool detectSwipeOnlyAfterRelease = false;

    /// The per-frame gesture check.
    void UpdateTouchInput();
    /// An error (or exception) entry opens the console; others are ignored.
    void LogCallbackHandler(int aSeverity);
    void VisibilityChangedHandler(bool aActive);

    const std::array<SwipeData, SwipeCount>& Swipes() const { return _swipes; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::array<SwipeData, SwipeCount> _swipes{};
    int _logListener = 0;
    int _visibilityListener = 0;
};
} // namespace Verdalune
