/*
 * Turns the object tree below a root into screen quads and finds the widget under a screen point.
 * Drawing applies the anchors down the tree, then walks it again to flatten the enabled widgets
 * into one sorted list that holds each widget's matrix, alpha and clip in root space. Drawing
 * reads that list forwards and hit testing reads it backwards, so what is painted last is hit
 * first. Both refill the same vector, and hit testing runs no layout, so it sees widgets where the
 * last pass left them.
 */
#include "platform/ui/UiRoot.h"

#include "platform/input/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <limits>

PLATFORM_DEFINE_TYPE(Platform::UiRoot, "UiRoot", PLATFORM_FIELD(activeHeight))

namespace Platform
{
namespace
{
float ScreenWidth()
{
    return static_cast<float>(std::max(1, Input::ScreenWidth()));
}

float ScreenHeight()
{
    // Clamped to one pixel because Width() divides by this and ScreenToUi() divides by a scale
    // made from it.
    return static_cast<float>(std::max(1, Input::ScreenHeight()));
}

Vector2 Apply(const Matrix4& aM, const Vector2& aP)
{
    const Vector4 p = aM * Vector4(aP.x, aP.y, 0, 1);
    return {p.x, p.y};
}

// All four corners are transformed because a rotation can make any of them the extreme one. A 2 ×
// 2 square turned by 45 degrees gets bounds about 2.83 wide, so the clip of a turned panel is
// larger than the panel.
UiRect Bounds(const Matrix4& aM, const UiRect& aRect)
{
    const Vector2 corners[4] = {{aRect.xMin, aRect.yMin},
                                {aRect.xMax, aRect.yMin},
                                {aRect.xMax, aRect.yMax},
                                {aRect.xMin, aRect.yMax}};
    UiRect out{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector2& c : corners)
    {
        const Vector2 p = Apply(aM, c);
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

// A parent is finished before its children because a child anchored to it reads its new size. An
// inactive object drops its whole subtree, while a disabled widget skips only itself.
void UpdateAnchorsBelow(SceneObject& aObject)
{
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i)
    {
        SceneObject& child = aObject.Child(i);
        if (!child.ActiveInHierarchy())
            continue;
        if (auto* widget = child.GetComponent<UiWidget>(); widget != nullptr && widget->IsEnabled())
        {
            // A size set here feeds the sides that have no anchor, so it has to come before
            // UpdateAnchors().
            widget->OnLayout();
            widget->UpdateAnchors();
        }
        UpdateAnchorsBelow(child);
    }
}

// Depth-first walk that flattens the tree into entries. Alpha, clip and panel depth are passed by
// value, so what one child changes reaches its descendants but not its siblings.
struct Walker
{
    Matrix4 rootFromWorld;
    std::vector<UiRoot::Entry>* out;

    void Visit(SceneObject& aObject, float aAlpha, bool aClipped, const UiRect& aClip, int aPanelDepth)
    {
        for (std::size_t i = 0; i < aObject.ChildCount(); ++i)
        {
            SceneObject& child = aObject.Child(i);
            if (!child.ActiveInHierarchy())
                continue;
            float alpha = aAlpha;
            bool clipped = aClipped;
            UiRect clip = aClip;
            int panelDepth = aPanelDepth;
            auto* widget = child.GetComponent<UiWidget>();
            // A disabled widget is neither drawn nor hit, but its children still are.
            if (widget != nullptr && widget->IsEnabled())
            {
                const Matrix4 toRoot = rootFromWorld * child.GetTransform().LocalToWorld();
                alpha *= widget->alpha;
                // A nested panel's depth replaces the outer one instead of adding to it, so it
                // sorts against all panels on its own value.
                const auto* panel = dynamic_cast<const UiPanel*>(widget);
                // A panel sorts with its own contents.
                if (panel != nullptr)
                    panelDepth = panel->depth;
                // The entry gets the clip inherited from above, not the panel's own, so a clipping
                // panel cuts its descendants but not its own quads.
                out->push_back({widget, toRoot, alpha, aClipped, aClip, panelDepth, widget->depth,
                                static_cast<int>(out->size())});
                if (panel != nullptr)
                {
                    if (panel->clipping == UiClipping::Rect)
                    {
                        const UiRect own = Bounds(toRoot, panel->LocalRect());
                        // Nested clips narrow each other: an outer clip spanning x 0..100 and an
                        // inner one spanning 50..150 leave 50..100.
                        clip = clipped ? clip.Intersect(own) : own;
                        clipped = true;
                    }
                }
            }
            Visit(child, alpha, clipped, clip, panelDepth);
        }
    }
};
} // namespace

// With activeHeight 1792 on a 1080 × 1920 screen this is 1792 × 1080 / 1920 = 1008 units.
float UiRoot::Width() const
{
    return Height() * ScreenWidth() / ScreenHeight();
}

UiRect UiRoot::LocalRect() const
{
    const float w = Width();
    const float h = Height();
    return {-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f};
}

float UiRoot::PixelsPerUnit() const
{
    // One scale serves both axes because Width() follows the aspect. An activeHeight below 1
    // counts as 1 here, which keeps the divisor positive.
    return ScreenHeight() / static_cast<float>(std::max(1, activeHeight));
}

Vector2 UiRoot::UiToScreen(const Vector2& aUi) const
{
    const float ppu = PixelsPerUnit();
    return {aUi.x * ppu + ScreenWidth() * 0.5f, aUi.y * ppu + ScreenHeight() * 0.5f};
}

Vector2 UiRoot::ScreenToUi(const Vector2& aScreen) const
{
    const float ppu = PixelsPerUnit();
    return {(aScreen.x - ScreenWidth() * 0.5f) / ppu, (aScreen.y - ScreenHeight() * 0.5f) / ppu};
}

void UiRoot::UpdateLayout()
{
    UpdateAnchorsBelow(Object());
}

const std::vector<UiRoot::Entry>& UiRoot::CollectWidgets() const
{
    _entries.clear();
    // Going through the root's inverse matrix cancels the root's own position and scale, so
    // entries do not depend on where the root stands in the world.
    Walker walker{GetTransform().WorldToLocal(), &_entries};
    // Widgets outside any panel get panel depth 0 and so mix with the contents of panels at depth
    // 0.
    walker.Visit(Object(), 1.0f, false, {}, 0);
    // The walk order breaks ties, which keeps the sort stable without std::stable_sort's buffer.
    std::sort(_entries.begin(), _entries.end(),
              [](const Entry& aA, const Entry& aB)
              {
                  // Panel depth outranks widget depth: a widget of depth 100 in panel 0 lies
                  // behind one of depth 1 in panel 1.
                  if (aA.panelDepth != aB.panelDepth)
                      return aA.panelDepth < aB.panelDepth;
                  if (aA.depth != aB.depth)
                      return aA.depth < aB.depth;
                  return aA.order < aB.order;
              });
    return _entries;
}

void UiRoot::BuildDrawList(UiDrawList& aOut)
{
    // Must run before CollectWidgets(), whose entries copy the matrices that layout changes.
    UpdateLayout();
    const float screenHeight = ScreenHeight();
    UiGeometry& geometry = _geometry;
    for (const Entry& entry : CollectWidgets())
    {
        // One buffer serves all widgets and a plain widget's Fill() leaves it untouched, so
        // without this the previous widget's quads would be drawn again.
        geometry.Clear();
        entry.widget->Fill(geometry, entry.alpha);
        if (geometry.quads.empty())
            continue;
        Vector4 clip{0, 0, 0, 0};
        if (entry.clipped)
        {
            // Scissor: top-left origin, y down. An empty clip still has to clip everything away,
            // so it keeps a width that is tiny but not zero (zero means "no clipping").
            const Vector2 a = UiToScreen({entry.clip.xMin, entry.clip.yMax});
            const Vector2 b = UiToScreen({entry.clip.xMax, entry.clip.yMin});
            // Holds x, y, width and height. On a screen 1920 high, a clip from y 500 up to 1500
            // becomes y = 420 with height 1000.
            clip = {a.x, screenHeight - a.y, std::max(b.x - a.x, 1e-3f), std::max(a.y - b.y, 0.0f)};
        }
        for (const UiGeometryQuad& q : geometry.quads)
        {
            UiQuad quad;
            quad.texture = q.texture;
            quad.color = q.color;
            quad.clip = clip;
            for (int i = 0; i < 4; ++i)
            {
                const Vector2 s = UiToScreen(Apply(entry.toRoot, q.position[i]));
                quad.position[i] = {s.x, screenHeight - s.y};
                quad.uv[i] = q.uv[i];
            }
            aOut.quads.push_back(quad);
        }
    }
}

UiWidget* UiRoot::HitTest(const Vector2& aScreen) const
{
    const Vector2 point = ScreenToUi(aScreen);
    const std::vector<Entry>& entries = CollectWidgets();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        if (it->clipped && !it->clip.Contains(point))
            continue;
        // A widget that takes no events lets the search go on to what lies behind it.
        if (!it->widget->IsEventTarget())
            continue;
        // The clip is in root space but LocalRect() is in the widget's own, so the point goes back
        // through the inverse; this also handles turned and scaled widgets.
        const Vector2 local = Apply(glm::inverse(it->toRoot), point);
        if (it->widget->LocalRect().Contains(local))
            return it->widget;
    }
    return nullptr;
}

UiRoot* UiRoot::Find()
{
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->FindComponent<UiRoot>() : nullptr;
}
} // namespace Platform
