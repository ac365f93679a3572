/*
 * Registers the preset and its items with the platform's type system, tying the file key
 * "template" to templateObject and giving both sizes their ranges.
 */
#include "framework/pools/KorPoolPreset.h"

PLATFORM_DEFINE_TYPE(Korvane::KorPoolPreset::Item, "KorPoolPresetItem",
                     PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(initialSize).Range(0, 10000), PLATFORM_FIELD(isGrow),
                     PLATFORM_FIELD(isLimitCapacity), PLATFORM_FIELD(maxCapacity).Range(0, 100000),
                     PLATFORM_FIELD(isOpened))

PLATFORM_DEFINE_TYPE(Korvane::KorPoolPreset, "KorPoolPreset", PLATFORM_FIELD(items))
