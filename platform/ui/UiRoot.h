#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace Platform
{
class SceneObject;
class UiWidget;
struct UiDrawList;

/// The top of the UI: every widget below its object is laid out, drawn and hit-tested in the
/// root's local space, in UI units centred on the screen with y up. The height is fixed
/// (activeHeight); the width follows the screen's aspect.
///
/// Screen positions here are pixels with the origin at the bottom-left and y up, on the screen that
/// Input reports; the draw list is converted to the renderer's top-left origin.
class UiRoot : public Component
{
    PLATFORM_COMPONENT(UiRoot, Component)

    int activeHeight = 1792;

    /// UI units across the screen: activeHeight × screen width / screen height.
    float Width() const;
    float Height() const { return static_cast<float>(activeHeight); }
    /// The screen's rectangle in UI units, centred on the root.
    UiRect LocalRect() const;
    /// Screen pixels per UI unit.
    float PixelsPerUnit() const;

    /// Root-space UI point to screen pixels and back.
    Vector2 UiToScreen(const Vector2& aUi) const;
    Vector2 ScreenToUi(const Vector2& aScreen) const;

    /// Applies the anchors of every active widget, parents before children.
    void UpdateLayout();
    /// Lays out, then appends every visible widget's quads back to front.
    void BuildDrawList(UiDrawList& aOut);
    /// The front-most active widget that takes events and contains the screen point (inside every
    /// clipping panel above it), or null. Uses the current layout.
    UiWidget* HitTest(const Vector2& aScreen) const;

    /// The first enabled root of the current world, or null.
    static UiRoot* Find();

    /// What a layout pass knows about one widget; drawing order is the order of the list.
    struct Entry
    {
        UiWidget* widget = nullptr;
        Matrix4 toRoot{1.0f};
        float alpha = 1;
        bool clipped = false;
        UiRect clip; // root space
        int panelDepth = 0;
        int depth = 0;
        /// Place in the hierarchy walk: equal depths keep the hierarchy's order.
        int order = 0;
    };
    /// Every active, enabled widget in drawing order (back to front). The list is the root's own,
    /// refilled by the next call (and by HitTest and BuildDrawList), so that neither a frame's
    /// drawing nor a held touch's hit tests allocate once the list has grown to the UI's size.
    const std::vector<Entry>& CollectWidgets() const;

private:
    mutable std::vector<Entry> _entries;
    UiGeometry _geometry;
};
} // namespace Platform
