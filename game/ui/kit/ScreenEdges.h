#pragma once

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
/// Where the screens keep their top and bottom containers: at the top and bottom edges of the
/// view, which reaches 10 units past the screen on each side.
class ScreenEdges
{
public:
    /// aTop at (0, H/2 − ht/2 + 10), H the view's height, ht the container's.
    static void PlaceTop(Platform::UiWidget* aView, Platform::UiWidget* aTop);
    /// aBottom at (0, −H/2 + hb/2 − 20).
    static void PlaceBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom);
    /// The container's y above (aTop) or below the screen, where the screens slide it in from.
    static float OutsideTop(Platform::UiWidget* aView, Platform::UiWidget* aTop);
    static float OutsideBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom);
    static float InsideTop(Platform::UiWidget* aView, Platform::UiWidget* aTop);
    static float InsideBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom);
};
} // namespace Verdalune
