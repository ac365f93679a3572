/*
 * Registers CharacterUpgrade's fields with the engine; experience and animationTime have a floor
 * of 0, while targetExperience may go to -1, its mark for no level to complete.
 */
#include "game/flow/upgrades/CharacterUpgrade.h"

#include "game/flow/upgrades/PlayerUpgradeConfig.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterUpgrade, "CharacterUpgrade", PLATFORM_FIELD(config),
                     PLATFORM_FIELD(experience).Min(0), PLATFORM_FIELD(targetExperience).Min(-1),
                     PLATFORM_FIELD(animationTime).Min(0), PLATFORM_FIELD(scaleCurve),
                     PLATFORM_FIELD(hasUpgrade), PLATFORM_FIELD(animationTimer), PLATFORM_FIELD(fromScale),
                     PLATFORM_FIELD(toScale), PLATFORM_FIELD(isAnimate))
