#pragma once

#include "common/PlatformServices.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/IUiEventHandler.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest
{
/// Writes down every pointer notification its object gets, as text ("press 1", "drag 10,0").
class Recorder : public Platform::Component, public Platform::IUiEventHandler
{
    PLATFORM_COMPONENT(Recorder, Platform::Component)

    std::vector<std::string> events;
    std::vector<int> touchIds;

    void OnUiPress(bool aPressed) override { Note(aPressed ? "press 1" : "press 0"); }
    void OnUiClick() override { Note("click"); }
    void OnUiDrag(const Platform::Vector2& aDelta) override
    {
        Note("drag " + Num(aDelta.x) + "," + Num(aDelta.y));
    }
    void OnUiHover(bool aOver) override { Note(aOver ? "hover 1" : "hover 0"); }

private:
    static std::string Num(float aValue)
    {
        std::string s = std::to_string(aValue);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    void Note(std::string aEvent)
    {
        events.push_back(std::move(aEvent));
        touchIds.push_back(Platform::UiCamera::CurrentTouchId());
    }
};

/// A world with a UI root (on a 828 × 1792 screen) and a UI camera.
class UiFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        Platform::Input::SetScreenSize(828, 1792);
        rootObject = world.CreateObject("UI Root");
        root = rootObject->AddComponent<Platform::UiRoot>();
        camera = rootObject->AddComponent<Platform::UiCamera>();
    }

    /// A widget of type T on a new object under aParent (the root when null), centred at aPosition.
    template <class T = Platform::UiWidget>
    T* Add(const std::string& aName, float aWidth, float aHeight, Platform::Vector3 aPosition = {0, 0, 0},
           Platform::SceneObject* aParent = nullptr)
    {
        Platform::SceneObject* object = world.CreateObject(aName, aParent ? aParent : rootObject);
        object->GetTransform().SetLocalPosition(aPosition);
        T* widget = object->AddComponent<T>();
        widget->width = aWidth;
        widget->height = aHeight;
        return widget;
    }

    /// Screen pixels (y up) of a root-space point.
    Platform::Vector2 Screen(float aX, float aY) const { return root->UiToScreen({aX, aY}); }

    PlatformServicesGuard services; // first: resets before the world exists and after it is gone
    Platform::World world;
    Platform::SceneObject* rootObject = nullptr;
    Platform::UiRoot* root = nullptr;
    Platform::UiCamera* camera = nullptr;
};
} // namespace UiTest
