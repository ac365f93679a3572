#include "game/flow/upgrades/CharacterUpgrade.h"

#include "game/flow/upgrades/PlayerUpgradeConfig.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterUpgrade, "CharacterUpgrade", PLATFORM_FIELD(config),
                     PLATFORM_FIELD(experience), PLATFORM_FIELD(targetExperience),
                     PLATFORM_FIELD(animationTime), PLATFORM_FIELD(scaleCurve), PLATFORM_FIELD(hasUpgrade),
                     PLATFORM_FIELD(animationTimer), PLATFORM_FIELD(fromScale), PLATFORM_FIELD(toScale),
                     PLATFORM_FIELD(isAnimate))
