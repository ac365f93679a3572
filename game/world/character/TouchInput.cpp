/*
 * Registers the touch marker with its dead zone as the one field.
 */
#include "game/world/character/TouchInput.h"

PLATFORM_DEFINE_TYPE(Verdalune::TouchInput, "TouchInput", PLATFORM_FIELD(threshold))
