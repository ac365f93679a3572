/*
 * Turns the device's pixel size into UI units and tells subscribers when it changes. LateUpdate
 * polls through CheckSize, which compares the pixels with the pair handled last, recomputes width,
 * height and scale, and raises EventResized with them. Awake must have found the UI root first, as
 * its active height sets the units.
 */
#include "game/ui/kit/ResizeScreenHandler.h"

#include "framework/log/A.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::ResizeScreenHandler, "ResizeScreenHandler",
                     PLATFORM_FIELD(defaultScreenWidth), PLATFORM_FIELD(defaultScreenHeight))

namespace Verdalune
{
void ResizeScreenHandler::Awake()
{
    _uiRoot = Platform::UiRoot::Find();
    Korvane::A::Assert(_uiRoot == nullptr, "Can't find UIRoot on the scene!", "[ResizeScreenHandler]");
    // No real screen measures -1, so the first CheckSize gets past the comparison.
    _prevWidth = _prevHeight = -1;
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
}

Korvane::KorEventHandle ResizeScreenHandler::OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback)
{
    return EventResized.Add(std::move(aCallback));
}

void ResizeScreenHandler::LateUpdate()
{
    CheckSize();
}

void ResizeScreenHandler::CheckSize()
{
    const int width = Platform::Input::ScreenWidth();
    const int height = Platform::Input::ScreenHeight();
    if (width == _prevWidth && height == _prevHeight)
        return;
    // Without a root there is no active height to measure by; the assertion has said so.
    if (_uiRoot == nullptr)
        return;
    // Single precision on purpose: in doubles 1792 / 2340 × 2340 rounds up to 1793.
    const float ratio = static_cast<float>(_uiRoot->activeHeight) / static_cast<float>(height);
    // With an active height of 1792, a 1080 × 2340 screen gives a ratio of about 0.7658, and
    // 827.08 is rounded up to 828.
    _width = std::ceil(ratio * static_cast<float>(width));
    _height = std::ceil(ratio * static_cast<float>(height));
    // Only the width counts here: 828 against a reference of 828 gives 1.
    _scale = _width / static_cast<float>(defaultScreenWidth);
    EventResized.Raise({_width, _height}, _scale);
    // Stored only after a size has been handled: the return for a missing root leaves the old
    // pair, so the size still counts as new.
    _prevWidth = width;
    _prevHeight = height;
}
} // namespace Verdalune
