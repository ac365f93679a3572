/*
 * Defines the type descriptors of the shared test components in a single source file and names the
 * fields they expose; the update counter of Throwing is not among them.
 */
#include "SceneTestTypes.h"

PLATFORM_DEFINE_TYPE(SceneTest::Recorder, "SceneTest.Recorder", PLATFORM_FIELD(label))
PLATFORM_DEFINE_TYPE(SceneTest::Derived, "SceneTest.Derived")
PLATFORM_DEFINE_TYPE(SceneTest::Waypoint, "SceneTest.Waypoint", PLATFORM_FIELD(target),
                     PLATFORM_FIELD(weight))
PLATFORM_DEFINE_TYPE(SceneTest::Linker, "SceneTest.Linker", PLATFORM_FIELD(object), PLATFORM_FIELD(recorder),
                     PLATFORM_FIELD(objects), PLATFORM_FIELD(waypoints), PLATFORM_FIELD(mood),
                     PLATFORM_FIELD(count), PLATFORM_FIELD(text), PLATFORM_FIELD(offset))
PLATFORM_DEFINE_TYPE(SceneTest::Throwing, "SceneTest.Throwing")
