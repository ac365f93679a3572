/*
 * Turns touches and mouse movement into press, drag, release, click and hover calls on the object
 * under the pointer. Update feeds ProcessTouch and ProcessHover, which hit-test through the root,
 * keep their results in _touches and _hovered, and reach the handlers through Dispatch. A record
 * is changed before the handlers hear of that change, because a handler may call back into the
 * camera. The conversions at the end share the same root.
 */
#include "platform/ui/UiCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/LiveInstances.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/IUiEventHandler.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <array>
#include <vector>

PLATFORM_DEFINE_TYPE(Platform::UiCamera, "UiCamera", PLATFORM_FIELD(clickThreshold), PLATFORM_FIELD(root))

namespace Platform
{
void UiCamera::Update()
{
    // A copy: handlers may feed input (scripted sources) while the list is walked.
    _frameTouches.assign(Input::Touches().begin(), Input::Touches().end());
    for (const Touch& touch : _frameTouches)
        ProcessTouch(touch.fingerId, touch.phase, touch.position);
    const Vector2 mouse = Input::MousePosition();
    // A resting mouse is not tested again, so a widget that moves under it gets no hover until the
    // mouse moves.
    if (mouse != _lastMouse)
    {
        _lastMouse = mouse;
        ProcessHover(0, mouse);
    }
}

void UiCamera::OnEnable()
{
    LiveInstances<UiCamera>::Of().Add(this);
    if (_current == nullptr)
        _current = this;
}

void UiCamera::OnDisable()
{
    LiveInstances<UiCamera>& cameras = LiveInstances<UiCamera>::Of();
    cameras.Remove(this);
    // Hands the current role to the first camera still enabled.
    if (_current == this)
        _current = cameras.Items().empty() ? nullptr : cameras.Items().front();
    // Dropped silently: the objects get no release or hover-out call.
    _touches.clear();
    _hovered.clear();
}

void UiCamera::OnDestroy()
{
    OnDisable();
}

void UiCamera::Forget(const SceneObject* aObject)
{
    // Only enabled cameras are listed; the others emptied their records in OnDisable.
    for (UiCamera* camera : LiveInstances<UiCamera>::Of().Items())
        camera->ForgetObject(aObject);
}

void UiCamera::ForgetObject(const SceneObject* aObject)
{
    // The record stays with a null object. Were it erased, the next move of the same finger would
    // count as a new press on whatever lies below.
    for (auto& [id, touch] : _touches)
        if (touch.pressed == aObject)
            touch.pressed = nullptr;
    for (Hover& hover : _hovered)
        if (hover.object == aObject)
            hover.object = nullptr;
}

UiCamera::TouchState* UiCamera::FindTouch(int aTouchId)
{
    for (auto& [id, touch] : _touches)
        if (id == aTouchId)
            return &touch;
    return nullptr;
}

const UiCamera::TouchState* UiCamera::FindTouch(int aTouchId) const
{
    return const_cast<UiCamera*>(this)->FindTouch(aTouchId);
}

void UiCamera::EndTouch(int aTouchId)
{
    std::erase_if(_touches, [aTouchId](const auto& aEntry) { return aEntry.first == aTouchId; });
}

UiRoot* UiCamera::Root() const
{
    return root != nullptr ? root.Get() : UiRoot::Find();
}

SceneObject* UiCamera::HitObject(const Vector2& aScreen) const
{
    UiRoot* r = Root();
    if (r == nullptr)
        return nullptr;
    // Brings the layout up to date first, so the test does not run against old positions.
    r->UpdateLayout();
    UiWidget* widget = r->HitTest(aScreen);
    return widget != nullptr ? &widget->Object() : nullptr;
}

void UiCamera::Dispatch(SceneObject* aObject, const std::function<void(IUiEventHandler&)>& aCall)
{
    if (aObject == nullptr || !aObject->ActiveInHierarchy())
        return;
    // Handlers may add or remove components; the destruction of those is deferred, so the
    // pointers taken here stay valid for the calls. An object has a handler or two: they fit on
    // the stack, and only an object with more than that spills into the heap.
    constexpr std::size_t kOnStack = 8;
    std::array<Component*, kOnStack> onStack{};
    std::vector<Component*> spilled;
    std::size_t count = 0;
    for (const auto& component : aObject->Components())
        if (dynamic_cast<IUiEventHandler*>(component.get()) != nullptr)
        {
            if (count < kOnStack)
                onStack[count] = component.get();
            else
                spilled.push_back(component.get());
            ++count;
        }
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = i < kOnStack ? onStack[i] : spilled[i - kOnStack];
        // Checked just before each call, since an earlier handler may have disabled or destroyed
        // this component.
        if (component->IsActiveAndEnabled() && !component->IsDestroyed())
            aCall(*dynamic_cast<IUiEventHandler*>(component));
    }
}

void UiCamera::SetHover(int aPointerId, SceneObject* aObject)
{
    auto it = std::find_if(_hovered.begin(), _hovered.end(),
                           [aPointerId](const Hover& aHover) { return aHover.pointerId == aPointerId; });
    if (it == _hovered.end())
    {
        // A pointer without a record has nothing to leave, so none is made for it.
        if (aObject == nullptr)
            return;
        _hovered.push_back({aPointerId, nullptr});
        it = _hovered.end() - 1;
    }
    if (it->object == aObject)
        return;
    // The record is switched before the calls and not touched after them: a handler may hover
    // another pointer and grow the list, which invalidates the iterator.
    SceneObject* previous = it->object;
    it->object = aObject;
    Dispatch(previous, [](IUiEventHandler& aHandler) { aHandler.OnUiHover(false); });
    Dispatch(aObject, [](IUiEventHandler& aHandler) { aHandler.OnUiHover(true); });
}

void UiCamera::ProcessTouch(int aTouchId, TouchPhase aPhase, const Vector2& aScreenPosition)
{
    _currentTouchId = aTouchId;
    _currentTouchPosition = aScreenPosition;
    TouchState* state = FindTouch(aTouchId);

    // A touch first seen while moving or resting, for instance after the camera was enabled under
    // a held finger, is treated as a press. An unknown touch that ends is ignored below.
    if (aPhase == TouchPhase::Began ||
        (state == nullptr && (aPhase == TouchPhase::Moved || aPhase == TouchPhase::Stationary)))
    {
        // A touch that begins again without having ended is released first.
        if (state != nullptr)
        {
            ProcessTouch(aTouchId, TouchPhase::Canceled, state->last);
            // The nested call and its handlers may have changed both values.
            _currentTouchId = aTouchId;
            _currentTouchPosition = aScreenPosition;
        }
        SceneObject* hit = HitObject(aScreenPosition);
        // Looked up again because the nested release erased the record, and its handlers may have
        // begun this id anew. Overwriting keeps one record per id.
        if (TouchState* again = FindTouch(aTouchId))
            *again = TouchState{hit, aScreenPosition, 0};
        else
            _touches.emplace_back(aTouchId, TouchState{hit, aScreenPosition, 0});
        SetHover(aTouchId, hit);
        Dispatch(hit, [](IUiEventHandler& aHandler) { aHandler.OnUiPress(true); });
        return;
    }
    if (state == nullptr)
        return;

    const Vector2 delta = aScreenPosition - state->last;
    if (delta.x != 0 || delta.y != 0)
    {
        // Adds up the path, not the distance from the start: with a threshold of 40, moving 25
        // pixels out and 25 back gives 50 and no click.
        state->travelled += glm::length(delta);
        state->last = aScreenPosition;
        // The handlers may add or end touches, so state must not be used after this call.
        Dispatch(state->pressed, [delta](IUiEventHandler& aHandler) { aHandler.OnUiDrag(delta); });
    }

    if (aPhase == TouchPhase::Moved || aPhase == TouchPhase::Stationary)
    {
        // Hover follows the finger, while drags keep going to the object first pressed.
        SetHover(aTouchId, HitObject(aScreenPosition));
        return;
    }

    // Ended or canceled. The record goes first, so handlers that start new touches see a clean state.
    // (A drag handler above may have ended the touch already.)
    TouchState touch;
    if (const TouchState* ending = FindTouch(aTouchId))
    {
        touch = *ending;
        EndTouch(aTouchId);
    }
    _currentTouchId = aTouchId;
    _currentTouchPosition = aScreenPosition;
    Dispatch(touch.pressed, [](IUiEventHandler& aHandler) { aHandler.OnUiPress(false); });
    // Tested again after the release call, whose handlers may have moved or hidden the widget. The
    // limit is inclusive, so a path of exactly clickThreshold still clicks.
    if (aPhase == TouchPhase::Ended && touch.pressed != nullptr && touch.travelled <= clickThreshold &&
        HitObject(aScreenPosition) == touch.pressed)
        Dispatch(touch.pressed, [](IUiEventHandler& aHandler) { aHandler.OnUiClick(); });
    // Comes last, so the object still counts as hovered during its release and click.
    SetHover(aTouchId, nullptr);
}

void UiCamera::ProcessHover(int aPointerId, const Vector2& aScreenPosition)
{
    // Mouse hover uses pointer id 0, so while a touch with that id is down, ProcessTouch alone
    // decides its hover.
    if (FindTouch(aPointerId) != nullptr)
        return;
    SetHover(aPointerId, HitObject(aScreenPosition));
}

SceneObject* UiCamera::PressedObject(int aTouchId) const
{
    // Also null for a touch that began over nothing or whose object was forgotten.
    const TouchState* touch = FindTouch(aTouchId);
    return touch != nullptr ? touch->pressed : nullptr;
}

SceneObject* UiCamera::HoveredObject(int aPointerId) const
{
    for (const Hover& hover : _hovered)
        if (hover.pointerId == aPointerId)
            return hover.object;
    return nullptr;
}

Vector2 UiCamera::ScreenToUi(const Vector2& aScreen) const
{
    UiRoot* r = Root();
    return r != nullptr ? r->ScreenToUi(aScreen) : aScreen;
}

Vector2 UiCamera::UiToScreen(const Vector2& aUi) const
{
    UiRoot* r = Root();
    return r != nullptr ? r->UiToScreen(aUi) : aUi;
}

Vector3 UiCamera::ViewportToUi(const Vector3& aViewport) const
{
    UiRoot* r = Root();
    const float w = r != nullptr ? r->Width() : 1.0f;
    const float h = r != nullptr ? r->Height() : 1.0f;
    // UI units have their origin at the centre of the root: with a width of 1920, a viewport x of
    // 0.75 becomes 1440 - 960 = 480. Without a root the size counts as 1 by 1, giving -0.5 to 0.5.
    return {aViewport.x * w - w * 0.5f, aViewport.y * h - h * 0.5f, aViewport.z};
}

Vector3 UiCamera::UiToViewport(const Vector3& aUi) const
{
    UiRoot* r = Root();
    const float w = r != nullptr ? r->Width() : 1.0f;
    const float h = r != nullptr ? r->Height() : 1.0f;
    // The inverse of ViewportToUi: 480 at a width of 1920 gives 1440 / 1920 = 0.75.
    return {(aUi.x + w * 0.5f) / w, (aUi.y + h * 0.5f) / h, aUi.z};
}

Vector3 UiCamera::WorldToUi(const Vector3& aWorld, const WorldToViewportDelegate& aWorldToViewport) const
{
    if (!aWorldToViewport)
        return {0, 0, 0};
    Vector3 ui = ViewportToUi(aWorldToViewport(aWorld));
    // ViewportToUi passes the camera distance through in z, which has no meaning as a UI position.
    ui.z = 0;
    return ui;
}

Vector3 UiCamera::WorldToUi(const Vector3& aWorld, const Camera* aCamera) const
{
    if (aCamera == nullptr)
        return {0, 0, 0};
    return WorldToUi(aWorld,
                     [aCamera](const Vector3& aPoint) { return aCamera->WorldToViewportPoint(aPoint); });
}
} // namespace Platform
