/*
 * Registers UiPanel under its type name, with clipping as its field.
 */
#include "platform/ui/UiPanel.h"

PLATFORM_DEFINE_TYPE(Platform::UiPanel, "UiPanel", PLATFORM_FIELD(clipping))
