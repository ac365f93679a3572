/*
 * Takes one stick reading and one keyboard reading per Execute, turns both by the camera's yaw and
 * writes them into the entities' inputs. The touch pass must come first: it sets isTouching, which
 * the keyboard pass reads to decide whether it may overwrite the same input. The stick controller
 * is cached while the system is in the engine and dropped when it leaves.
 */
#include "game/world/character/UserInputSystem.h"

#include "framework/core/KorEngine.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace Verdalune
{
using Platform::Vector3;

UserInputSystem::UserInputSystem() : _touchStick(FindTouchStick()) {}

TouchStickController* UserInputSystem::FindTouchStick()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    return menu != nullptr ? menu->GetController<TouchStickController>() : nullptr;
}

void UserInputSystem::AddedToEngine()
{
    KorNodeListSystem::AddedToEngine();
    // The menu may not have existed when the constructor looked, so the stick is sought again on
    // joining the engine.
    _touchStick = FindTouchStick();
}

void UserInputSystem::RemovedFromEngine()
{
    KorNodeListSystem::RemovedFromEngine();
    _touchStick = nullptr;
}

Vector3 UserInputSystem::CameraRelative(float aX, float aY, float aYawDegrees)
{
    // The second axis becomes world z, as the ground plane is x and z. At yaw 90 the input (0, 1)
    // turns from +z to +x, about (1, 0, 0).
    return Platform::Math::AngleAxis(aYawDegrees, {0, 1, 0}) * Vector3(aX, 0, aY);
}

void UserInputSystem::Execute()
{
    // The camera is looked up each frame rather than kept: the main camera may change or go.
    const Platform::Camera* camera = Platform::Camera::Main();
    // Without a main camera the yaw is 0 and the axes map straight to world x and z.
    const float yaw = camera != nullptr ? camera->GetTransform().EulerAngles().y : 0.0f;

    // A missing stick reads as centred and not held, so touch nodes are still written and keep no
    // direction from an earlier frame.
    const Platform::Vector2 stick = _touchStick != nullptr ? _touchStick->Direction() : Platform::Vector2(0);
    const bool touched = _touchStick != nullptr && _touchStick->IsTouched();
    const Vector3 w = CameraRelative(stick.x, stick.y, yaw);
    ForEachNode<TouchInputNode>(
        [&](TouchInputNode& aNode)
        {
            UserInput& input = *aNode.Input;
            const float threshold = aNode.Touch->threshold;
            input.rawHorizontal = stick.x;
            input.rawVertical = stick.y;
            input.isTouching = touched;
            input.horizontal = std::fabs(stick.x) > threshold ? w.x : 0.0f;
            input.vertical = std::fabs(stick.y) > threshold ? w.z : 0.0f;
            input.absoluteHorizontal = std::fabs(input.horizontal);
            input.absoluteVertical = std::fabs(input.vertical);
        });

    const float kx = Platform::Input::GetAxis("Horizontal");
    const float ky = Platform::Input::GetAxis("Vertical");
    const Vector3 k = CameraRelative(kx, ky, yaw);
    ForEachNode<KeyboardInputNode>(
        [&](KeyboardInputNode& aNode)
        {
            UserInput& input = *aNode.Input;
            // Leaves the held stick's values in place. Once it is released, the keyboard replaces
            // what the touch pass wrote, even with zeros when no key is down.
            if (input.isTouching)
                return;
            input.rawHorizontal = kx;
            input.rawVertical = ky;
            input.horizontal = k.x;
            input.vertical = k.z;
            input.absoluteHorizontal = std::fabs(input.horizontal);
            input.absoluteVertical = std::fabs(input.vertical);
        });
}
} // namespace Verdalune
