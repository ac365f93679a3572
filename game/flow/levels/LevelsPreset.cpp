/*
 * Registers the level list and its entries, with their fields, under plain type names.
 */
#include "game/flow/levels/LevelsPreset.h"

PLATFORM_DEFINE_TYPE(Verdalune::LevelsPreset::LevelItem, "LevelItem", PLATFORM_FIELD(sceneName),
                     PLATFORM_FIELD(isAllowForRandomSelection))

PLATFORM_DEFINE_TYPE(Verdalune::LevelsPreset, "LevelsPreset", PLATFORM_FIELD(levels))
