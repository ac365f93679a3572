#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
class LeadboardRow;
class UIButtonTrigger;

/// One entry of the leaderboard: its name, flag sprite and index (rank 1000 − place).
struct Row
{
    std::string name;
    std::string flag;
    int place = 0;
};

/// The scrolling list of the leaderboard. It asks its sources for the number of rows and for the
/// data of each visible index, shows those through a small pool of row widgets, scrolls by drag
/// with inertia and a spring at the ends, and can travel from one place to another while a
/// floating copy of the player's row counts the rank along.
///
/// Row i sits at height rowHeight·(i − 1) + scroll in the container's space, so the container's
/// origin is where the travelling row stands; the template places it in the lower part of the
/// clipped area, where the pooled rows fill the view around it.
class LeadboardList : public UIElement
{
    PLATFORM_COMPONENT(LeadboardList, UIElement)

    using QuantityDelegate = std::function<int()>;
    using RequestDataDelegate = std::function<Row(int)>;
    using ReleaseDataDelegate = std::function<void(int)>;
    using CompleteDelegate = std::function<void()>;

    static constexpr float ACCEL_FACTOR = 1;
    static constexpr float DECAY_FACTOR = 0.9f;

    QuantityDelegate OnQuantity;
    RequestDataDelegate OnRequestData;
    /// Called with a row's pool index when it leaves the view (the game sets none).
    ReleaseDataDelegate OnReleaseData;

    /// Clips the list; its height is the visible height.
    Platform::Ref<Platform::UiWidget> container;
    /// Covers the list: its presses start and end drags.
    Platform::Ref<UIButtonTrigger> trigger;
    /// The row template, instantiated under the container as rows are needed.
    Platform::Ref<Platform::SceneObject> itemTemplate;
    float rowHeight = 140;
    /// Rows this far outside the view are kept ready.
    float padding = 130;
    /// The floating player row of the travel.
    Platform::Ref<LeadboardRow> currentRow;
    /// The travel's easing over its duration (0..1 to 0..1).
    Platform::Curve curve;
    float scrollDuration = 3;

    /// Lays the list out anew for the sources' row count, at the bottom end.
    LeadboardList* UpdateContent();
    /// Scrolls so that row aIndex stands at the container's origin.
    LeadboardList* SetPlace(int aIndex);
    /// Travels from row aFromIndex to row aToIndex (the floating row pops, the arrow shows, the
    /// list scrolls for scrollDuration, the floating row settles and lands in the real row).
    LeadboardList* ToPlace(int aFromIndex, int aToIndex);
    /// One-shot: runs once when the next travel has ended.
    LeadboardList* OnCompleteAnimation(CompleteDelegate aCallback);

    float ScrollY() const { return _scrollY; }
    bool IsScrollTo() const { return _isScrollTo; }
    /// The pool, in creation order (active and inactive rows).
    const std::vector<Platform::Ref<LeadboardRow>>& Rows() const { return _rows; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int Quantity() const { return OnQuantity ? OnQuantity() : 0; }
    bool IsTallerThanView() const { return _listHeight > _visibleHeight; }
    void UpdateDrag();
    void UpdateTravel();
    void UpdateScroll();
    LeadboardRow* TakeRow();
    void FillRow(LeadboardRow& aRow, int aIndex, int aQuantity);
    void FinishTravel();
    float PointerY() const;

    std::vector<Platform::Ref<LeadboardRow>> _rows;
    Korvane::KorEventHandle _downHandle;
    Korvane::KorEventHandle _upHandle;

    Platform::Vector2 _touchPosition{0};
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    bool _isDown = false;
    float _scrollY = 0;
    float _dragOffset = 0;
    float _y1 = 0;
    double _t1 = 0;
    float _y2 = 0;
    double _t2 = 0;
    float _velocity = 0;
    float _scrollTopBound = 0;
    float _scrollBottomBound = 0;
    float _visibleHeight = 0;
    float _listHeight = 0;
    /// Counts the layout passes; a pooled row not stamped with the current pass has left the view.
    double _stamp = 0;

    bool _isScrollTo = false;
    float _startScrollY = 0;
    float _endScrollY = 0;
    float _scrollTime = 0;
    int _moveFromIndex = -1;
    int _moveToIndex = -1;
    Platform::TweenHandle _tweenCurrentScale;
    CompleteDelegate _completeCallback;
};
} // namespace Verdalune
