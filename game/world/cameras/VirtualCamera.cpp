/*
 * Registers the fields of VirtualCamera with the platform, giving followSpeed a minimum of 0 and
 * fov a range of 1 to 179.
 */
#include "game/world/cameras/VirtualCamera.h"

PLATFORM_DEFINE_TYPE(Verdalune::VirtualCamera, "VirtualCamera", PLATFORM_FIELD(target),
                     PLATFORM_FIELD(offset), PLATFORM_FIELD(useTargetDirection),
                     PLATFORM_FIELD(userWorldForward), PLATFORM_FIELD(copyRotation),
                     PLATFORM_FIELD(lookAtTarget), PLATFORM_FIELD(lookOffset), PLATFORM_FIELD(eulerAngles),
                     PLATFORM_FIELD(followSpeed).Min(0), PLATFORM_FIELD(fov).Range(1, 179))
