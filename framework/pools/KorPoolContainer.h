#pragma once

#include "framework/pools/KorPoolPreset.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class SceneObject;
class Transform;
} // namespace Platform

namespace Korvane
{
class KorPoolable;

/// The stock of one template: free instances on a stack (the one returned last is handed out
/// first), all of them children of the container's own scene object.
class KorPoolContainer
{
public:
    /// The 32-bit FNV-1a hash of a template name; names are looked up by it.
    static int Hash(std::string_view aName);

    /// An empty stock for aSource's template under aParent; KorPool::Add fills it.
    KorPoolContainer(const KorPoolPreset::Item& aSource, Platform::Transform& aParent);
    KorPoolContainer(const KorPoolContainer&) = delete;
    KorPoolContainer& operator=(const KorPoolContainer&) = delete;
    /// Instances still alive no longer point at the container.
    ~KorPoolContainer();

    std::string name;
    int hash = 0;

    /// A free instance, activated (extraction steps run), or null when none is free and the
    /// stock may not grow (or has reached its cap).
    KorPoolable* Get();
    /// Puts aPoolable back on the stack, deactivated (return steps run). Returning the same
    /// object twice pushes it twice.
    void Add(KorPoolable* aPoolable);
    /// A new instance under the container's object, still active; null (with a warning) when the
    /// template carries no KorPoolable. Counts towards GrowCount either way.
    KorPoolable* Populate();
    /// Drops a destroyed instance from the stock.
    void Forget(KorPoolable* aPoolable);

    /// Instances this container has created, the initial ones included.
    int GrowCount() const { return _growCount; }
    /// Instances currently free.
    int FreeCount() const;
    /// Instances made by this container that still exist, free or taken.
    int LiveCount() const;
    Platform::Transform& Parent() const { return *_parent; }

private:
    // Instances are destroyed behind the container's back (a level unload, or an object that never
    // woke and so gets no OnDestroy); the stock holds references and skips what is gone.
    std::vector<Platform::Ref<KorPoolable>> _objects;
    Platform::Ref<Platform::SceneObject> _sampleTemplate;
    Platform::Ref<Platform::Transform> _parent;
    int _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapactiy = false;
    int _maxCapacity = 0;
    int _growCount = 0;
    // Every live instance, so the container can cut them loose when it goes first.
    std::vector<Platform::Ref<KorPoolable>> _created;
};
} // namespace Korvane
