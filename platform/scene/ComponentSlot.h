#pragma once

#include "platform/scene/BlockPool.h"

#include <memory>
#include <vector>

namespace Platform
{
class Component;
struct TypeInfo;

/// One component of a scene object, as the object lists it: the component itself (owned) and
/// what lookups ask of it, its type and whether its destruction was requested, so that finding
/// a component by type reads the object's list alone and never the components' own memory.
/// Reads like a pointer to the component.
struct ComponentSlot
{
    std::unique_ptr<Component> component;
    const TypeInfo* type = nullptr;
    bool destroyRequested = false; // as Component::IsDestroyed, kept by the world

    Component* get() const { return component.get(); }
    Component* operator->() const { return component.get(); }
    Component& operator*() const { return *component; }
};

/// A scene object's components, in the block pool next to the objects themselves.
using ComponentList = std::vector<ComponentSlot, BlockAllocator<ComponentSlot>>;
} // namespace Platform
