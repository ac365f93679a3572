#pragma once
// Components and systems that level scenes of the tests use to show what the flow does.

#include "framework/core/ISystem.h"
#include "framework/core/KorNode.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace FlowTest
{
/// Takes a pooled "Spark" while enabled and hands it back when disabled, as level objects that
/// show effects do.
class PoolUser : public Platform::Component
{
    PLATFORM_COMPONENT(PoolUser, Platform::Component)

public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::SceneObject* _spark = nullptr;
};

using PoolUserNode = Korvane::KorNode<PoolUser>;

/// Counts the engine passes that the level flow drives, and how many PoolUser nodes each saw.
class PassCounter : public Korvane::ISystem, public Korvane::IInitializeSystem, public Korvane::ICleanupSystem
{
public:
    static inline std::vector<std::string>* journal = nullptr;

    void AddedToEngine() override;
    void RemovedFromEngine() override {}
    void Initialize() override;
    void Cleanup() override;

private:
    void Note(const char* aPass) const;
};

/// A level scene: "Stage" with aEntities children, each a registered-to-be entity with a PoolUser.
std::string LevelJson(int aEntities);
/// A level list of the given scenes; aRandom marks which may be drawn at random.
std::string PresetJson(const std::vector<std::string>& aScenes, const std::vector<bool>& aRandom);
/// A pool preset holding one pooled template aName with aInitialSize instances.
std::string PoolJson(const std::string& aName, int aInitialSize);
} // namespace FlowTest
