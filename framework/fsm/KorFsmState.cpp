/*
 * Registers the state base class, which exposes no fields.
 */
#include "framework/fsm/KorFsmState.h"

PLATFORM_DEFINE_TYPE(Korvane::KorFsmState, "KorFsmState")
