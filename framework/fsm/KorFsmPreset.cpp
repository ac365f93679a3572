/*
 * Registers the preset and its nested item types with the platform's type system, listing the
 * fields of each under the names used in files.
 */
#include "framework/fsm/KorFsmPreset.h"

// The member cannot be called template, a C++ keyword, so the file name is given separately.
PLATFORM_DEFINE_TYPE(Korvane::KorFsmPreset::StateItem, "KorFsmStateItem", PLATFORM_FIELD(name),
                     PLATFORM_FIELD_AS("template", templateObject), PLATFORM_FIELD(position),
                     PLATFORM_FIELD(isDefault))

PLATFORM_DEFINE_TYPE(Korvane::KorFsmPreset::TransitionItem, "KorFsmTransitionItem",
                     PLATFORM_FIELD(fromStateIndex), PLATFORM_FIELD(toStateIndex))

PLATFORM_DEFINE_TYPE(Korvane::KorFsmPreset::PropItem, "KorFsmPropItem", PLATFORM_FIELD(name),
                     PLATFORM_FIELD(kind), PLATFORM_FIELD(boolValue), PLATFORM_FIELD(intValue),
                     PLATFORM_FIELD(floatValue))

PLATFORM_DEFINE_TYPE(Korvane::KorFsmPreset, "KorFsmPreset", PLATFORM_FIELD(states),
                     PLATFORM_FIELD(transitions), PLATFORM_FIELD(properties))
