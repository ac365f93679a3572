#pragma once

#include "platform/scene/ObjectList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class SceneObject;
class World;

/// A loaded scene: its root objects, in order. The world owns scenes.
class Scene
{
public:
    Scene(World& aWorld, std::string aName) : _world(&aWorld), _name(std::move(aName)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    std::size_t RootCount() const { return _roots.Count(); }
    SceneObject& Root(std::size_t aIndex) const { return _roots.At(aIndex); }
    /// The first root object with that name, or null.
    SceneObject* FindRoot(std::string_view aName) const;

private:
    friend class World;
    friend class SceneObject;

    World* _world;
    std::string _name;
    ObjectList _roots;
};
} // namespace Platform
