#include "platform/ui/UiCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/LiveInstances.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/IUiEventHandler.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <vector>

PLATFORM_DEFINE_TYPE(Platform::UiCamera, "UiCamera", PLATFORM_FIELD(clickThreshold), PLATFORM_FIELD(root))

namespace Platform
{
void UiCamera::Update()
{
    // A copy: handlers may feed input (scripted sources) while the list is walked.
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& touch : touches)
    {
        ProcessTouch(touch.fingerId, touch.phase, touch.position);
    }
    const Vector2 mouse = Input::MousePosition();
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
    if (_current == this)
        _current = cameras.Items().empty() ? nullptr : cameras.Items().front();
    _touches.clear();
    _hovered.clear();
}

void UiCamera::OnDestroy()
{
    OnDisable();
}

void UiCamera::Forget(const SceneObject* aObject)
{
    for (UiCamera* camera : LiveInstances<UiCamera>::Of().Items())
        camera->ForgetObject(aObject);
}

void UiCamera::ForgetObject(const SceneObject* aObject)
{
    for (auto& [id, touch] : _touches)
        if (touch.pressed == aObject)
            touch.pressed = nullptr;
    for (auto& [id, hovered] : _hovered)
        if (hovered == aObject)
            hovered = nullptr;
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
    r->UpdateLayout();
    UiWidget* widget = r->HitTest(aScreen);
    return widget != nullptr ? &widget->Object() : nullptr;
}

void UiCamera::Dispatch(SceneObject* aObject, const std::function<void(IUiEventHandler&)>& aCall)
{
    if (aObject == nullptr || !aObject->ActiveInHierarchy())
        return;
    // Handlers may add or remove components; the destruction of those is deferred, so the
    // pointers taken here stay valid for the calls.
    std::vector<Component*> targets;
    for (const auto& component : aObject->Components())
        if (dynamic_cast<IUiEventHandler*>(component.get()) != nullptr)
            targets.push_back(component.get());
    for (Component* component : targets)
        if (component->IsActiveAndEnabled() && !component->IsDestroyed())
            aCall(*dynamic_cast<IUiEventHandler*>(component));
}

void UiCamera::SetHover(int aPointerId, SceneObject* aObject)
{
    Ref<SceneObject>& hovered = _hovered[aPointerId];
    if (hovered == aObject)
        return;
    SceneObject* previous = hovered;
    hovered = aObject;
    Dispatch(previous, [](IUiEventHandler& aHandler) { aHandler.OnUiHover(false); });
    Dispatch(aObject, [](IUiEventHandler& aHandler) { aHandler.OnUiHover(true); });
}

void UiCamera::ProcessTouch(int aTouchId, TouchPhase aPhase, const Vector2& aScreenPosition)
{
    _currentTouchId = aTouchId;
    _currentTouchPosition = aScreenPosition;
    auto it = _touches.find(aTouchId);

    if (aPhase == TouchPhase::Began ||
        (it == _touches.end() && (aPhase == TouchPhase::Moved || aPhase == TouchPhase::Stationary)))
    {
        // A touch that begins again without having ended is released first.
        if (it != _touches.end())
        {
            ProcessTouch(aTouchId, TouchPhase::Canceled, it->second.last);
            _currentTouchId = aTouchId;
            _currentTouchPosition = aScreenPosition;
        }
        SceneObject* hit = HitObject(aScreenPosition);
        _touches[aTouchId] = TouchState{hit, aScreenPosition, 0};
        SetHover(aTouchId, hit);
        Dispatch(hit, [](IUiEventHandler& aHandler) { aHandler.OnUiPress(true); });
        return;
    }
    if (it == _touches.end())
        return;

    const Vector2 delta = aScreenPosition - it->second.last;
    if (delta.x != 0 || delta.y != 0)
    {
        it->second.travelled += glm::length(delta);
        it->second.last = aScreenPosition;
        Dispatch(it->second.pressed, [delta](IUiEventHandler& aHandler) { aHandler.OnUiDrag(delta); });
    }

    if (aPhase == TouchPhase::Moved || aPhase == TouchPhase::Stationary)
    {
        SetHover(aTouchId, HitObject(aScreenPosition));
        return;
    }

    // Ended or canceled. The record goes first, so handlers that start new touches see a clean state.
    const TouchState touch = _touches[aTouchId];
    _touches.erase(aTouchId);
    _currentTouchId = aTouchId;
    _currentTouchPosition = aScreenPosition;
    Dispatch(touch.pressed, [](IUiEventHandler& aHandler) { aHandler.OnUiPress(false); });
    if (aPhase == TouchPhase::Ended && touch.pressed != nullptr && touch.travelled <= clickThreshold &&
        HitObject(aScreenPosition) == touch.pressed)
        Dispatch(touch.pressed, [](IUiEventHandler& aHandler) { aHandler.OnUiClick(); });
    SetHover(aTouchId, nullptr);
}

void UiCamera::ProcessHover(int aPointerId, const Vector2& aScreenPosition)
{
    if (_touches.count(aPointerId) != 0)
        return;
    SetHover(aPointerId, HitObject(aScreenPosition));
}

SceneObject* UiCamera::PressedObject(int aTouchId) const
{
    auto it = _touches.find(aTouchId);
    return it != _touches.end() ? it->second.pressed : nullptr;
}

SceneObject* UiCamera::HoveredObject(int aPointerId) const
{
    auto it = _hovered.find(aPointerId);
    return it != _hovered.end() ? it->second : nullptr;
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
    return {aViewport.x * w - w * 0.5f, aViewport.y * h - h * 0.5f, aViewport.z};
}

Vector3 UiCamera::UiToViewport(const Vector3& aUi) const
{
    UiRoot* r = Root();
    const float w = r != nullptr ? r->Width() : 1.0f;
    const float h = r != nullptr ? r->Height() : 1.0f;
    return {(aUi.x + w * 0.5f) / w, (aUi.y + h * 0.5f) / h, aUi.z};
}

Vector3 UiCamera::WorldToUi(const Vector3& aWorld, const WorldToViewportDelegate& aWorldToViewport) const
{
    if (!aWorldToViewport)
        return {0, 0, 0};
    Vector3 ui = ViewportToUi(aWorldToViewport(aWorld));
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
