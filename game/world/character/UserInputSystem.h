#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/character/KeyboardInputNode.h"
#include "game/world/character/TouchInputNode.h"
#include "platform/math/Math.h"

namespace Verdalune
{
class TouchStickController;

/// Turns the touch stick and the keyboard axes into each entity's UserInput, relative to the main
/// camera's yaw: stick up walks away from the camera in the ground plane. Entities with both
/// inputs follow the stick while it is held and the keyboard otherwise.
class UserInputSystem : public Korvane::KorNodeListSystem<TouchInputNode, KeyboardInputNode>
{
public:
    UserInputSystem();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// (aX, 0, aY) turned about world up by aYawDegrees.
    static Platform::Vector3 CameraRelative(float aX, float aY, float aYawDegrees);

private:
    /// The menu's touch stick, or null while there is none.
    static TouchStickController* FindTouchStick();

    TouchStickController* _touchStick = nullptr;
};
} // namespace Verdalune
