#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorNodeList.h"
#include "platform/math/Math.h"

#include <memory>

namespace Verdalune
{
class KeyboardInputNode;
class TouchInputNode;
class TouchStickController;

/// Turns the touch stick and the keyboard axes into each entity's UserInput, relative to the main
/// camera's yaw: stick up walks away from the camera in the ground plane. Entities with both
/// inputs follow the stick while it is held and the keyboard otherwise.
class UserInputSystem : public Korvane::ISystem, public Korvane::IExecuteSystem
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

    std::shared_ptr<Korvane::KorNodeList<TouchInputNode>> _touchNodes;
    std::shared_ptr<Korvane::KorNodeList<KeyboardInputNode>> _keyboardNodes;
    TouchStickController* _touchStick = nullptr;
};
} // namespace Verdalune
