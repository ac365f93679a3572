#pragma once

#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <functional>
#include <utility>
#include <vector>

namespace Platform
{
class Camera;
class UiRoot;
class UiWidget;

/// Routes pointer input to the UI: every touch that begins on a widget that takes events presses
/// it; that widget then gets the drags of the touch (movement since the previous notification,
/// in screen pixels), its release, and a click when the touch ends over it without having moved
/// further than clickThreshold. Hover follows every pointer. Notifications go to the components
/// of the widget's object that implement IUiEventHandler.
///
/// Screen positions are pixels with the origin at the bottom-left and y up, as Input gives them. The camera
/// also converts between screen, viewport, UI and world positions.
class UiCamera : public Component
{
    PLATFORM_COMPONENT(UiCamera, Component)

    /// Pixels a touch may travel between press and release and still click.
    float clickThreshold = 40;

    /// Maps a world position to viewport coordinates (x and y 0..1 from the bottom-left, z the
    /// distance in front of the camera); the 3D camera provides it.
    using WorldToViewportDelegate = std::function<Vector3(const Vector3&)>;

    /// Feeds one touch event. Ended and Canceled end the touch (Canceled never clicks).
    void ProcessTouch(int aTouchId, TouchPhase aPhase, const Vector2& aScreenPosition);
    /// Moves a pointer that is not pressed (the mouse), for hover only.
    void ProcessHover(int aPointerId, const Vector2& aScreenPosition);

    /// The touch being routed right now (inside a notification), else the last one routed.
    static int CurrentTouchId() { return _currentTouchId; }
    /// Its screen position.
    static Vector2 CurrentTouchPosition() { return _currentTouchPosition; }
    /// The first enabled camera, or null.
    static UiCamera* Current() { return _current; }
    /// Forgets an object that is going away, so no notification reaches it afterwards.
    static void Forget(const SceneObject* aObject);

    /// The object a touch pressed, or null.
    SceneObject* PressedObject(int aTouchId) const;
    SceneObject* HoveredObject(int aPointerId) const;
    bool IsTouching(int aTouchId) const { return FindTouch(aTouchId) != nullptr; }

    /// Conversions through the root this camera serves (the first root in the world when unset).
    Vector2 ScreenToUi(const Vector2& aScreen) const;
    Vector2 UiToScreen(const Vector2& aUi) const;
    /// Viewport (0..1 from the bottom-left) to UI units and back; z is passed through.
    Vector3 ViewportToUi(const Vector3& aViewport) const;
    Vector3 UiToViewport(const Vector3& aUi) const;
    /// A world point through the 3D camera's mapping to UI units, with z = 0.
    Vector3 WorldToUi(const Vector3& aWorld, const WorldToViewportDelegate& aWorldToViewport) const;
    /// The same through a 3D camera; (0, 0, 0) without one.
    Vector3 WorldToUi(const Vector3& aWorld, const Camera* aCamera) const;

    /// The root this camera routes into; null means the first root of the current world.
    Ref<UiRoot> root;
    UiRoot* Root() const;

    /// Routes this frame's touches from Input, and the mouse's hover when it moved.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TouchState
    {
        Ref<SceneObject> pressed;
        Vector2 last{0};
        float travelled = 0;
    };

    struct Hover
    {
        int pointerId = 0;
        Ref<SceneObject> object;
    };

    SceneObject* HitObject(const Vector2& aScreen) const;
    void SetHover(int aPointerId, SceneObject* aObject);
    void Dispatch(SceneObject* aObject, const std::function<void(class IUiEventHandler&)>& aCall);
    void ForgetObject(const SceneObject* aObject);
    TouchState* FindTouch(int aTouchId);
    const TouchState* FindTouch(int aTouchId) const;
    void EndTouch(int aTouchId);

    // A handful of pointers at most: flat lists whose storage stays once grown, so that neither a
    // held touch nor a new press allocates.
    std::vector<std::pair<int, TouchState>> _touches;
    std::vector<Hover> _hovered;
    std::vector<Touch> _frameTouches;
    Vector2 _lastMouse{-1, -1};

    static inline int _currentTouchId = -1;
    static inline Vector2 _currentTouchPosition{0};
    static inline UiCamera* _current = nullptr;
};
} // namespace Platform
