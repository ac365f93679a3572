#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform
{
class Component;
class SceneObject;

/// Deep-copies one or more object trees into detached copies, a bounded number of objects per
/// step, so that a scene can be copied over several frames. All sources share one reference map:
/// a field in one tree that points into another source tree is remapped to that tree's copy;
/// references to anything outside the sources are kept. The remapping runs in the step that
/// copies the last object, so the copies are consistent only once Step() has returned true.
/// The sources must stay alive and unchanged until then.
class ObjectCloner
{
public:
    explicit ObjectCloner(std::vector<const SceneObject*> aSources);

    /// Copies up to aBudget objects (at least one); returns true when everything is copied.
    bool Step(std::size_t aBudget);
    bool IsDone() const { return _done; }
    std::size_t CopiedCount() const { return _copied; }
    std::size_t TotalCount() const { return _total; }
    /// The copies of the sources, in their order; empty until done, and after the first call.
    std::vector<std::unique_ptr<SceneObject>> TakeCopies();

private:
    struct Pending
    {
        const SceneObject* source;
        SceneObject* parent; // null for a source root
    };

    void CopyOne(const Pending& aItem);
    void RemapReferences();

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Pending> _stack;
    std::unordered_map<const SceneObject*, SceneObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
    std::vector<Component*> _fresh;
    std::size_t _copied = 0;
    std::size_t _total = 0;
    bool _done = false;
};
} // namespace Platform
