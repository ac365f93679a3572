#pragma once

#include "platform/ui/UiWidget.h"

namespace Platform
{
enum class UiClipping
{
    None,
    /// Descendants are cut to the panel's rectangle, in drawing and in hit tests.
    Rect
};
} // namespace Platform

PLATFORM_ENUM(Platform::UiClipping, "UiClipping", {"None", 0}, {"Rect", 1})

namespace Platform
{
/// A widget that groups others: its alpha multiplies down to every descendant, its depth orders
/// its descendants against other panels' (before their own depth), and it can clip them.
class UiPanel : public UiWidget
{
    PLATFORM_COMPONENT(UiPanel, UiWidget)

    UiClipping clipping = UiClipping::None;
};
} // namespace Platform
