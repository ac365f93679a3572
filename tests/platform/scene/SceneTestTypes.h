/*
 * Gives the scene tests components that leave evidence behind. Recorder appends its label and the
 * hook's name to one shared journal, which tests compare with an exact list, while Linker holds
 * references in several shapes and Throwing fails on purpose. The journal outlives a single test,
 * so it has to be cleared before the part under test.
 */
#pragma once
// Small component types that record what the world does to them.

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <vector>

namespace SceneTest
{
// Being inline with a local static, it yields the same list in every source file that includes it.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Platform::Component
{
    PLATFORM_COMPONENT(Recorder, Platform::Component)

    std::string label = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The label is read when the hook runs, so hooks that fire inside AddComponent are noted under
    // the default "r".
    void Note(const char* aHook) { Journal().push_back(label + ":" + aHook); }
};

class Derived : public Recorder
{
    PLATFORM_COMPONENT(Derived, Recorder)
};

enum class Mood
{
    Calm = 0,
    Wild = 3
};

struct Waypoint
{
    PLATFORM_STRUCT(Waypoint)
    Platform::Ref<Platform::SceneObject> target;
    float weight = 1;
};

/// References of every kind, to check what instantiation remaps.
class Linker : public Platform::Component
{
    PLATFORM_COMPONENT(Linker, Platform::Component)

    Platform::Ref<Platform::SceneObject> object;
    Platform::Ref<Recorder> recorder;
    std::vector<Platform::Ref<Platform::SceneObject>> objects;
    std::vector<Waypoint> waypoints;
    Mood mood = Mood::Calm;
    int count = 0;
    std::string text;
    Platform::Vector3 offset{0};
};

class Throwing : public Platform::Component
{
    PLATFORM_COMPONENT(Throwing, Platform::Component)
    int updates = 0;
    void Update() override
    {
        // Counts first, because the throw ends the call.
        ++updates;
        throw std::runtime_error("boom");
    }
};
} // namespace SceneTest

PLATFORM_ENUM(SceneTest::Mood, "Mood", {"Calm", 0}, {"Wild", 3})
