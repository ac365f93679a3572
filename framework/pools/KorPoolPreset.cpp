#include "framework/pools/KorPoolPreset.h"

PLATFORM_DEFINE_TYPE(Korvane::KorPoolPreset::Item, "KorPoolPresetItem",
                     PLATFORM_FIELD_AS("template", templateObject), PLATFORM_FIELD(initialSize),
                     PLATFORM_FIELD(isGrow), PLATFORM_FIELD(isLimitCapacity), PLATFORM_FIELD(maxCapacity),
                     PLATFORM_FIELD(isOpened))

PLATFORM_DEFINE_TYPE(Korvane::KorPoolPreset, "KorPoolPreset", PLATFORM_FIELD(items))
