/*
 * Shows the monitor's texts in three labels and reads them back from there, keeping no copy of its
 * own. A label that is not set reads as an empty string and ignores writes, so the overlay works
 * with any of them absent. SetRoot ties the overlay to a UI root.
 */
#include "game/ui/fpsmonitor/FpsMonitorView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"

PLATFORM_DEFINE_TYPE(Verdalune::FpsMonitorView, "FpsMonitorView", PLATFORM_FIELD(lblVersion),
                     PLATFORM_FIELD(lblFps), PLATFORM_FIELD(lblValues))

namespace Verdalune
{
namespace
{
std::string TextOf(const Platform::UiLabel* aLabel)
{
    return aLabel != nullptr ? aLabel->text : std::string();
}

void SetText(Platform::UiLabel* aLabel, const std::string& aValue)
{
    if (aLabel != nullptr)
        aLabel->text = aValue;
}
} // namespace

std::string FpsMonitorView::Fps() const
{
    return TextOf(lblFps);
}

void FpsMonitorView::SetFps(const std::string& aValue)
{
    SetText(lblFps, aValue);
}

std::string FpsMonitorView::Version() const
{
    return TextOf(lblVersion);
}

void FpsMonitorView::SetVersion(const std::string& aValue)
{
    SetText(lblVersion, aValue);
}

std::string FpsMonitorView::Values() const
{
    return TextOf(lblValues);
}

void FpsMonitorView::SetValues(const std::string& aValue)
{
    SetText(lblValues, aValue);
}

// Reads the object's own active flag, the state SetIsVisible switches.
bool FpsMonitorView::IsVisible() const
{
    return Object().ActiveSelf();
}

void FpsMonitorView::SetIsVisible(bool aVisible)
{
    SetActive(aVisible);
}

void FpsMonitorView::SetRoot(Platform::UiRoot* aRoot)
{
    // A null root is stored too, but the overlay then keeps its present parent and anchors.
    _root = aRoot;
    if (aRoot == nullptr)
        return;
    Object().SetParent(&aRoot->Object(), false);
    SetAnchor(&aRoot->Object(), 0, 0, 0, 0);
}
} // namespace Verdalune
