/*
 * Works out a widget's rectangle from its size and pivot, and the reverse: finds size and position
 * from sides anchored to other objects. Target rectangles are brought into the space of the
 * widget's parent, where its local position is measured. Results are written straight into width,
 * height and the transform, so a later pass starts from what the previous one left. Destruction
 * drops the references that tweens and the UI camera may hold.
 */
#include "platform/ui/UiWidget.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/IUiEventHandler.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

#include <algorithm>
#include <limits>

PLATFORM_DEFINE_TYPE(Platform::UiAnchor, "UiAnchor", PLATFORM_FIELD(target), PLATFORM_FIELD(relative),
                     PLATFORM_FIELD(absolute))

PLATFORM_DEFINE_TYPE(Platform::UiWidget, "UiWidget", PLATFORM_FIELD(width), PLATFORM_FIELD(height),
                     PLATFORM_FIELD(pivot), PLATFORM_FIELD(depth), PLATFORM_FIELD(color),
                     PLATFORM_FIELD(alpha), PLATFORM_FIELD(leftAnchor), PLATFORM_FIELD(bottomAnchor),
                     PLATFORM_FIELD(rightAnchor), PLATFORM_FIELD(topAnchor), PLATFORM_FIELD(raycastTarget))

namespace Platform
{
UiRect AnchorTargetRect(const SceneObject& aTarget, const SceneObject& aSpace)
{
    UiRect own;
    if (const auto* widget = aTarget.GetComponent<UiWidget>())
        own = widget->LocalRect();
    else if (const auto* root = aTarget.GetComponent<UiRoot>())
        own = root->LocalRect();

    const Matrix4 toWorld = aTarget.GetTransform().LocalToWorld();
    // An object without a parent has its local position in world space, so the identity matrix
    // stands in.
    const Matrix4 toSpace =
        aSpace.Parent() != nullptr ? aSpace.Parent()->GetTransform().WorldToLocal() : Matrix4(1.0f);
    const Matrix4 m = toSpace * toWorld;
    const Vector2 corners[4] = {
        {own.xMin, own.yMin}, {own.xMax, own.yMin}, {own.xMax, own.yMax}, {own.xMin, own.yMax}};
    UiRect out{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Takes the box around the four transformed corners, so a turned target offers its upright
    // bounds.
    for (const Vector2& c : corners)
    {
        const Vector4 p = m * Vector4(c.x, c.y, 0, 1);
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

UiRect UiWidget::LocalRect() const
{
    // A width of 100 with pivot.x 0.25 spans -25..75.
    const float x0 = -pivot.x * width;
    const float y0 = -pivot.y * height;
    return {x0, y0, x0 + width, y0 + height};
}

float UiWidget::FinalAlpha() const
{
    float result = alpha;
    for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent())
        if (const auto* widget = o->GetComponent<UiWidget>())
            result *= widget->alpha;
    return result;
}

// Takes effect at once, without waiting for the next layout pass. A null target leaves the widget
// unanchored and its size and position unchanged.
void UiWidget::SetAnchor(SceneObject* aTarget, float aLeftRelative, int aLeft, float aBottomRelative,
                         int aBottom, float aRightRelative, int aRight, float aTopRelative, int aTop)
{
    leftAnchor = {aTarget, aLeftRelative, aLeft};
    bottomAnchor = {aTarget, aBottomRelative, aBottom};
    rightAnchor = {aTarget, aRightRelative, aRight};
    topAnchor = {aTarget, aTopRelative, aTop};
    UpdateAnchors();
}

void UiWidget::ClearAnchors()
{
    // Only the targets are dropped; the relative and absolute values stay and apply again once a
    // target is set.
    leftAnchor.target = bottomAnchor.target = rightAnchor.target = topAnchor.target = nullptr;
}

bool UiWidget::IsAnchored() const
{
    return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
}

// Reads the current four sides, overwrites the anchored ones and then turns the sides back into
// size and position. Anchoring one side alone therefore moves that side and stretches the widget,
// because the opposite side stays put.
void UiWidget::UpdateAnchors()
{
    if (!IsAnchored())
        return;
    Transform& t = GetTransform();
    const Vector3 position = t.LocalPosition();
    // Unanchored sides keep where they are now.
    float left = position.x - pivot.x * width;
    float bottom = position.y - pivot.y * height;
    float right = left + width;
    float top = bottom + height;

    // Sides often share a target, so its rectangle is kept until a side names another one.
    const SceneObject* cachedTarget = nullptr;
    UiRect cachedRect;
    auto side = [&](const UiAnchor& aAnchor, bool aHorizontal, float& aValue)
    {
        // A widget anchored to its own object would feed its result back into itself on every
        // pass, so such a side counts as unanchored.
        if (aAnchor.target == nullptr || aAnchor.target == &Object())
            return;
        if (aAnchor.target != cachedTarget)
        {
            cachedTarget = aAnchor.target;
            cachedRect = AnchorTargetRect(*aAnchor.target, Object());
        }
        // On a target spanning 0..200, relative 0.5 and absolute -10 put the side at 90.
        aValue = aHorizontal ? cachedRect.xMin + aAnchor.relative * cachedRect.Width()
                             : cachedRect.yMin + aAnchor.relative * cachedRect.Height();
        aValue += static_cast<float>(aAnchor.absolute);
    };
    side(leftAnchor, true, left);
    side(rightAnchor, true, right);
    side(bottomAnchor, false, bottom);
    side(topAnchor, false, top);

    // Sides that cross give zero instead of a negative size: left 100 and right 60 make a width of
    // 0 at x = 100.
    width = std::max(0.0f, right - left);
    height = std::max(0.0f, top - bottom);
    // The position is that of the pivot: left 20, width 100 and pivot 0.5 give x = 70. z is
    // carried over because anchors work on x and y only.
    t.SetLocalPosition({left + pivot.x * width, bottom + pivot.y * height, position.z});
}

bool UiWidget::IsEventTarget() const
{
    if (raycastTarget)
        return true;
    // Handlers are found by interface among all components of the object, and a disabled one does
    // not count.
    for (const auto& component : Object().Components())
        if (component->IsEnabled() && dynamic_cast<const IUiEventHandler*>(component.get()) != nullptr)
            return true;
    return false;
}

void UiWidget::Fill(UiGeometry& /*aOut*/, float /*aAlpha*/) const {}

void UiWidget::OnDestroy()
{
    UiCamera::Forget(&Object());
    // Fades and moves of this widget would otherwise write into freed memory.
    Tweens::KillTarget(this);
    // The transform is a target of its own, which the call above does not cover.
    Tweens::KillTarget(&GetTransform());
}
} // namespace Platform
