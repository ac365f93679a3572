/*
 * Registers the fuzz types under the names and field keys that asset text uses, as in the
 * validator target's Lamp and Settings files, with bounds on two Sample fields.
 */
#include "FuzzTypes.h"

// Renaming a member changes its key: the "entries" objects in Data/Settings.json spell out label
// and target.
PLATFORM_DEFINE_TYPE(FuzzTypes::Entry, "Entry", PLATFORM_FIELD(label), PLATFORM_FIELD(target),
                     PLATFORM_FIELD(weights))
PLATFORM_DEFINE_TYPE(FuzzTypes::Part, "Part", PLATFORM_FIELD(id))
PLATFORM_DEFINE_TYPE(FuzzTypes::Settings, "Settings", PLATFORM_FIELD(entries), PLATFORM_FIELD(prefab))
PLATFORM_DEFINE_TYPE(FuzzTypes::Sample, "Sample", PLATFORM_FIELD(flag),
                     PLATFORM_FIELD(count).Range(-1000, 1000), PLATFORM_FIELD(speed).Range(0, 10).Clamped(),
                     PLATFORM_FIELD(text), PLATFORM_FIELD(v2), PLATFORM_FIELD(v3), PLATFORM_FIELD(v4),
                     PLATFORM_FIELD(rotation), PLATFORM_FIELD(tint), PLATFORM_FIELD(curve),
                     PLATFORM_FIELD(mode), PLATFORM_FIELD(object), PLATFORM_FIELD(part),
                     PLATFORM_FIELD(settings), PLATFORM_FIELD(entry), PLATFORM_FIELD(entries),
                     PLATFORM_FIELD(grid))
