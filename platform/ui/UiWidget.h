#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRect.h"

namespace Platform
{
class SceneObject;

/// One side of a widget's anchoring: the side sits at `relative` across the target's rectangle
/// (0 = its left or bottom edge, 1 = its right or top edge) plus `absolute` UI units.
/// A side without a target is not anchored.
struct UiAnchor
{
    PLATFORM_STRUCT(UiAnchor)

    Ref<SceneObject> target;
    float relative = 0;
    int absolute = 0;
};

/// A rectangle of the UI: size, pivot, depth, colour and alpha, optionally anchored on its four
/// sides to another object (a widget, the UI root, or any object, which counts as a point).
/// Plain widgets draw nothing; sprites, labels and panels derive from it.
///
/// The rectangle lives in the object's local space: it spans width × height with the pivot
/// (0..1 on each axis) at the local origin. Anchored widgets get their size and local position
/// from the anchors on every layout pass, so anchoring wins over code that moves them.
class UiWidget : public Component
{
    PLATFORM_COMPONENT(UiWidget, Component)

    float width = 100;
    float height = 100;
    /// (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};
    /// Draw order among the widgets of the same panel; larger is in front.
    int depth = 0;
    Color color = Color::White();
    /// Own alpha; the drawn alpha is multiplied by every ancestor widget's alpha.
    float alpha = 1;
    UiAnchor leftAnchor;
    UiAnchor bottomAnchor;
    UiAnchor rightAnchor;
    UiAnchor topAnchor;
    /// Takes pointer notifications even without a handler component on the object (blocks
    /// touches from reaching what lies behind).
    bool raycastTarget = false;

    /// The rectangle in local space.
    UiRect LocalRect() const;
    /// Own alpha times the alpha of every ancestor widget.
    float FinalAlpha() const;
    /// Anchors all four sides to aTarget; relative values and absolute offsets per side.
    void SetAnchor(SceneObject* aTarget, float aLeftRelative, int aLeft, float aBottomRelative, int aBottom,
                   float aRightRelative, int aRight, float aTopRelative, int aTop);
    /// Drops every anchor; size and position stay as they are.
    void ClearAnchors();
    bool IsAnchored() const;
    /// Applies the anchors now (the UI root does it for every widget on each layout pass).
    void UpdateAnchors();
    /// Receives pointer notifications: raycastTarget, or a handler component on the object.
    bool IsEventTarget() const;

    /// Called on every layout pass before the anchors apply (labels that size themselves).
    virtual void OnLayout() {}
    /// The quads of this widget in its local space; aAlpha is the final alpha to draw with.
    virtual void Fill(UiGeometry& aOut, float aAlpha) const;

    void OnDestroy() override;
};

/// The rectangle an anchor target offers, in the local space of aSpace's parent; a target without
/// a rectangle is a point at its position. Exposed for the UI root and for tests.
UiRect AnchorTargetRect(const SceneObject& aTarget, const SceneObject& aSpace);
} // namespace Platform
