/*
 * Shows a long list through a few reused row widgets and animates a floating row from one place to
 * another. Each frame the drag and the travel change the shared scroll value, and the layout pass
 * then fills, keeps or releases rows to match it. UpdateContent derives the bounds and heights
 * from the row count, so it has to precede ToPlace. ToPlace starts a pop tween, whose completion
 * starts the travel; when that is over the floating row shrinks back, hands its content to the
 * real row and the one-shot callback runs.
 */
#include "game/ui/leadboard/LeadboardList.h"

#include "framework/core/KorRunOnce.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "game/ui/leadboard/LeadboardRow.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::LeadboardList, "LeadboardList", PLATFORM_FIELD(container),
                     PLATFORM_FIELD(trigger), PLATFORM_FIELD(itemTemplate), PLATFORM_FIELD(rowHeight),
                     PLATFORM_FIELD(padding), PLATFORM_FIELD(currentRow), PLATFORM_FIELD(curve),
                     PLATFORM_FIELD(scrollDuration))

namespace Verdalune
{
namespace
{
constexpr float kPopScale = 1.25f;
constexpr float kPopDuration = 0.25f;
constexpr float kPopDelay = 0.25f;
constexpr float kSpringRate = 4;
constexpr float kSampleInterval = 0.01f;

std::string Rank(int aQuantity, int aPlace)
{
    // With 1000 rows, place 0 gives "#1000" and place 999 gives "#1".
    return "#" + std::to_string(aQuantity - aPlace);
}
} // namespace

void LeadboardList::Start()
{
    if (trigger == nullptr)
        return;
    _downHandle = trigger->EventDown.Add(
        [this]
        {
            _isPressed = true;
            _isReleased = false;
        });
    _upHandle = trigger->EventUp.Add(
        [this]
        {
            _isPressed = false;
            _isReleased = true;
        });
}

void LeadboardList::OnDestroy()
{
    if (trigger != nullptr)
    {
        trigger->EventDown.Remove(_downHandle);
        trigger->EventUp.Remove(_upHandle);
    }
    // The tween's completion captures this list, so it must not outlive it.
    _tweenCurrentScale.Kill();
    UIElement::OnDestroy();
}

LeadboardList* LeadboardList::UpdateContent()
{
    const int n = Quantity();
    const float h = container != nullptr ? container->height : 0;
    const float r = rowHeight;
    _moveFromIndex = _moveToIndex = -1;
    // The top bound is the larger number, as scrolling toward higher indices makes the scroll more
    // negative. With 1000 rows of 140 in a height of 1000 the bounds are -70 and 1000 - 140 * 1001
    // = -139140.
    _scrollTopBound = -0.5f * r;
    _scrollBottomBound = _scrollY = h - r * static_cast<float>(n + 1);
    _visibleHeight = h;
    _listHeight = r * static_cast<float>(n);
    // When all rows fit, the scroll is half the bottom bound: four rows of 140 in a height of 1000
    // give 150. Dragging and the spring are off for such a list.
    if (_listHeight <= h)
        _scrollY = -0.5f * r + 0.5f * h - 0.5f * r * static_cast<float>(n);
    return this;
}

LeadboardList* LeadboardList::SetPlace(int aIndex)
{
    // Cancels the row's own offset: row 400 lies at 140 * 399 = 55860, so the scroll becomes
    // -55860. The value is not limited to the bounds.
    _scrollY = -rowHeight * static_cast<float>(aIndex - 1);
    return this;
}

LeadboardList* LeadboardList::OnCompleteAnimation(CompleteDelegate aCallback)
{
    _completeCallback = std::move(aCallback);
    return this;
}

LeadboardList* LeadboardList::ToPlace(int aFromIndex, int aToIndex)
{
    // Set before the next layout pass, because FillRow hides the rows with these two indices while
    // the floating row stands in for them.
    _moveFromIndex = aFromIndex;
    _moveToIndex = aToIndex;
    SetPlace(aFromIndex);
    if (currentRow == nullptr)
        return this;
    currentRow->SetActive(true);
    currentRow->HideIndicators();
    _tweenCurrentScale.Kill();
    Platform::UiWidget* widget = currentRow->Widget();
    if (widget == nullptr)
        return this;
    _tweenCurrentScale = UIWidgetExtension::DoScale(widget, Platform::Vector3(kPopScale), kPopDuration)
                             ->SetDelay(kPopDelay)
                             ->SetEase(Platform::Ease::OutBack)
                             ->OnComplete(
                                 [this, aFromIndex, aToIndex]
                                 {
                                     // A larger index is a better rank: going from 400 to 430 is a
                                     // rise from #600 to #570.
                                     currentRow->ShowUpIndicator(aFromIndex < aToIndex);
                                     currentRow->ShowDownIndicator(aFromIndex >= aToIndex);
                                     // Read when the pop ends, since a drag or the spring may have
                                     // moved the list after ToPlace set it.
                                     _startScrollY = _scrollY;
                                     _endScrollY = -rowHeight * static_cast<float>(aToIndex - 1);
                                     _scrollTime = 0;
                                     _isScrollTo = true;
                                 });
    return this;
}

void LeadboardList::Update()
{
    // The order matters: an active travel overwrites the scroll left by the drag, and the layout
    // comes last so rows use this frame's value.
    UpdateDrag();
    UpdateTravel();
    UpdateScroll();
}

float LeadboardList::PointerY() const
{
    Platform::Vector2 screen = Platform::Input::MousePosition();
    if (Platform::Input::TouchCount() > 0)
        screen = Platform::Input::GetTouch(0).position;
    // The drag follows the pointer in the list's units, so a row stays under the finger.
    if (const Platform::UiRoot* root = Platform::UiRoot::Find())
        return root->ScreenToUi(screen).y;
    return screen.y;
}

void LeadboardList::UpdateDrag()
{
    const double now = Platform::Time::TimeSinceStart();
    if (_isPressed && !_isDrag)
    {
        _y1 = _y2 = _scrollY;
        _t1 = _t2 = now;
        // Keeps the distance between pointer and scroll: with the pointer at 300 and the scroll at
        // -500 it is 800, so moving the pointer to 320 gives -480 without a jump.
        _dragOffset = PointerY() - _scrollY;
        _isDrag = _isDown = true;
        _touchPosition = Platform::Input::MousePosition();
    }
    if (_isReleased && _isDrag)
    {
        _isDrag = false;
        // Speed is measured from the older of two samples, which smooths out a single uneven
        // frame: 40 units in 0.04 s give 1000 units per second. No elapsed time gives 0 instead of
        // a division by zero.
        const double elapsed = (now - _t2) * ACCEL_FACTOR;
        _velocity = elapsed > 0 ? static_cast<float>((_scrollY - _y2) / elapsed) : 0;
    }
    float target = _scrollY;
    if (_isDrag && IsTallerThanView())
    {
        target = PointerY() - _dragOffset;
        // Shifts the samples along, so the older one stays slightly behind the current frame.
        if (now - _t2 > kSampleInterval)
        {
            _y2 = _y1;
            _t2 = _t1;
            _y1 = _scrollY;
            _t1 = now;
        }
    }
    else if (std::abs(_velocity) > 1e-5f)
    {
        target += _velocity * Platform::Time::DeltaTime();
        // The decay applies per frame, not per second: 1000 falls to 900, then 810, and is cut to
        // 0 once below 0.1.
        _velocity *= DECAY_FACTOR;
        if (std::abs(_velocity) < 0.1f)
            _velocity = 0;
    }
    _scrollY = target;
    // The spring waits until neither a finger nor a travel controls the scroll. A frame of 0.02 s
    // closes 8% of the gap, so 100 units beyond a bound become 92.
    if (!_isScrollTo && _isReleased && !_isDrag && IsTallerThanView())
    {
        const float step = kSpringRate * Platform::Time::DeltaTime();
        if (_scrollY > _scrollTopBound)
            _scrollY += (_scrollTopBound - _scrollY) * step;
        else if (_scrollY < _scrollBottomBound)
            _scrollY += (_scrollBottomBound - _scrollY) * step;
    }
    if (_isReleased)
        _isDown = false;
}

void LeadboardList::UpdateTravel()
{
    if (!_isScrollTo)
        return;
    _scrollTime += Platform::Time::DeltaTime();
    const float v = curve.Evaluate(_scrollTime / scrollDuration);
    _scrollY = _startScrollY + (_endScrollY - _startScrollY) * v;
    const int n = Quantity();
    if (currentRow != nullptr && currentRow->lblPlace != nullptr)
    {
        // Uses the same eased value as the scroll, so number and movement stay in step: halfway
        // from 400 to 430 is 415, shown as #585.
        const float place =
            static_cast<float>(_moveFromIndex) + static_cast<float>(_moveToIndex - _moveFromIndex) * v;
        currentRow->lblPlace->text = Rank(n, static_cast<int>(std::nearbyint(place)));
    }
    if (_scrollTime < scrollDuration)
        return;
    // Cleared first, so the ending below runs once per travel.
    _isScrollTo = false;
    // With no floating row to shrink, the travel finishes at once and the callback still runs.
    if (currentRow == nullptr)
    {
        FinishTravel();
        return;
    }
    currentRow->ShowUpIndicator(false);
    currentRow->ShowDownIndicator(false);
    _tweenCurrentScale.Kill();
    Platform::UiWidget* widget = currentRow->Widget();
    if (widget == nullptr)
    {
        FinishTravel();
        return;
    }
    _tweenCurrentScale = UIWidgetExtension::DoScale(widget, Platform::Vector3(1), kPopDuration)
                             ->SetEase(Platform::Ease::OutBack)
                             ->OnComplete([this] { FinishTravel(); });
}

void LeadboardList::FinishTravel()
{
    if (currentRow != nullptr)
    {
        currentRow->SetActive(false);
        // The target row was filled with alpha 0, so it takes over the floating row's content and
        // becomes visible. If it is not in the pool now, a later FillRow shows it normally.
        for (LeadboardRow* row : _rows)
            if (row->IsUsed() && row->Index() == _moveToIndex)
            {
                if (row->sprFlag != nullptr && currentRow->sprFlag != nullptr)
                    row->sprFlag->spriteName = currentRow->sprFlag->spriteName;
                if (row->lblName != nullptr && currentRow->lblName != nullptr)
                    row->lblName->text = currentRow->lblName->text;
                if (row->lblPlace != nullptr && currentRow->lblPlace != nullptr)
                    row->lblPlace->text = currentRow->lblPlace->text;
                row->SetAlpha(1);
                break;
            }
    }
    // Reset before the callback, so a new ToPlace started from there keeps its own indices.
    _moveFromIndex = _moveToIndex = -1;
    Korvane::KorRunOnce(_completeCallback);
}

LeadboardRow* LeadboardList::TakeRow()
{
    // Free rows are reused first, so the pool grows only when more rows are needed at once than
    // before.
    for (LeadboardRow* row : _rows)
        if (!row->IsUsed())
            return row;
    if (itemTemplate == nullptr || container == nullptr)
        return nullptr;
    Platform::SceneObject* object =
        Platform::World::Current().Instantiate(*itemTemplate, &container->Object());
    LeadboardRow* row = object != nullptr ? object->GetComponent<LeadboardRow>() : nullptr;
    if (row == nullptr)
        return nullptr;
    // Joins the pool inactive; FillRow activates it.
    row->SetActive(false);
    _rows.push_back(row);
    return row;
}

void LeadboardList::FillRow(LeadboardRow& aRow, int aIndex, int aQuantity)
{
    aRow.SetActive(true);
    aRow.SetIndex(aIndex);
    // Without the current stamp the row would be released at the end of this same pass.
    aRow.SetTime(_stamp);
    // This is the fixed offset within the list; the scroll is applied separately at the end of
    // UpdateScroll.
    aRow.SetPosition(rowHeight * static_cast<float>(aIndex - 1));
    const Row data = OnRequestData ? OnRequestData(aIndex) : Row{{}, {}, aIndex};
    if (aRow.lblName != nullptr)
        aRow.lblName->text = data.name;
    if (aRow.lblPlace != nullptr)
        aRow.lblPlace->text = Rank(aQuantity, data.place);
    if (aRow.sprFlag != nullptr)
        aRow.sprFlag->spriteName = data.flag;
    aRow.HideIndicators();
    aRow.SetAlpha(aIndex == _moveFromIndex || aIndex == _moveToIndex ? 0.0f : 1.0f);
}

void LeadboardList::UpdateScroll()
{
    const int n = Quantity();
    _stamp += 1;
    // The lower edge of the view in list units. At scroll -55860 with rows of 140 it is 55790; a
    // height of 1000 and padding of 130 then keep rows 397 to 405.
    const float a = std::abs(_scrollY) + _scrollTopBound;
    // Only the indices near the view are visited: the others cannot pass the test below.
    const int first = std::max(0, static_cast<int>(std::floor((a - padding) / rowHeight)) - 1);
    const int last = std::min(n - 1, static_cast<int>(std::ceil((a + _visibleHeight + padding) / rowHeight)));
    for (int i = first; i <= last; ++i)
    {
        const float s = rowHeight * static_cast<float>(i + 1);
        if (!(s > a - padding && s < a + _visibleHeight + padding))
            continue;
        LeadboardRow* found = nullptr;
        for (LeadboardRow* row : _rows)
            if (row->IsUsed() && row->Index() == i)
            {
                found = row;
                break;
            }
        // A row already showing this index is only stamped, so changed source data appears when
        // the index is next filled.
        if (found != nullptr)
        {
            found->SetTime(_stamp);
            continue;
        }
        if (LeadboardRow* row = TakeRow())
            FillRow(*row, i, n);
    }
    // Releasing happens after filling, so rows freed here can be reused from the next pass on. The
    // callback receives the pool index, not the list index.
    for (std::size_t k = 0; k < _rows.size(); ++k)
    {
        LeadboardRow* row = _rows[k];
        if (row->IsUsed() && std::abs(row->Time() - _stamp) > 1e-5)
        {
            row->SetActive(false);
            if (OnReleaseData)
                OnReleaseData(static_cast<int>(k));
        }
    }
    // Newly filled rows receive the scroll too, so they stand in the right place in their first
    // frame.
    for (LeadboardRow* row : _rows)
        if (row->IsUsed())
            row->SetScroll(_scrollY);
}
} // namespace Verdalune
