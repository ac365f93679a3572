/*
 * Defines the type data of the core tests' components under "CoreTest." names; Health, Armor and
 * Speed each also list their value field.
 */
#include "CoreTestTypes.h"

PLATFORM_DEFINE_TYPE(CoreTest::Health, "CoreTest.Health", PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(CoreTest::Armor, "CoreTest.Armor", PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(CoreTest::Speed, "CoreTest.Speed", PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(CoreTest::Boost, "CoreTest.Boost")
PLATFORM_DEFINE_TYPE(CoreTest::Tag4, "CoreTest.Tag4")
PLATFORM_DEFINE_TYPE(CoreTest::Tag5, "CoreTest.Tag5")
PLATFORM_DEFINE_TYPE(CoreTest::Tag6, "CoreTest.Tag6")
