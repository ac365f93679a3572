/*
 * Registers the four word lists as fields of the data asset.
 */
#include "game/ui/names/NameData.h"

PLATFORM_DEFINE_TYPE(Verdalune::NameData, "NameData", PLATFORM_FIELD(names), PLATFORM_FIELD(firstNames),
                     PLATFORM_FIELD(middleNames), PLATFORM_FIELD(places))
