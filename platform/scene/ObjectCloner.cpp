/*
 * Copies object trees in two passes. CopyOne works through a stack of pending objects, creating
 * each copy with its components and plain field values and noting source and copy in two maps;
 * once the stack is empty, RemapReferences sends the references through those maps. Step drives
 * both, and TakeCopies then hands out the roots. The raw pointers in the stack, the maps and
 * _fresh own nothing: _roots owns the copies, directly or through their parents.
 */
#include "platform/scene/ObjectCloner.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Platform
{
namespace
{
std::size_t CountObjects(const SceneObject& aRoot)
{
    std::size_t count = 1;
    for (std::size_t i = 0; i < aRoot.ChildCount(); ++i)
        count += CountObjects(aRoot.Child(i));
    return count;
}

// Recurses through arrays and structs down to the references and changes them in place. A target
// that is not in the maps, null among them, is left as it is.
void RemapField(const FieldInfo& aField, void* aStorage,
                const std::unordered_map<const SceneObject*, SceneObject*>& aObjects,
                const std::unordered_map<const Component*, Component*>& aComponents)
{
    switch (aField.kind)
    {
    case FieldKind::ObjectRef:
    {
        if (auto it = aObjects.find(aField.getObject(aStorage)); it != aObjects.end())
            aField.setObject(aStorage, it->second);
        break;
    }
    case FieldKind::ComponentRef:
    {
        if (auto it = aComponents.find(aField.getComponent(aStorage)); it != aComponents.end())
            aField.setComponent(aStorage, it->second);
        break;
    }
    case FieldKind::Array:
    {
        const std::size_t count = aField.size(aStorage);
        for (std::size_t i = 0; i < count; ++i)
            RemapField(*aField.element, aField.at(aStorage, i), aObjects, aComponents);
        break;
    }
    case FieldKind::Struct:
        aField.type->ForEachField([&](const FieldInfo& aSub)
                                  { RemapField(aSub, aSub.Address(aStorage), aObjects, aComponents); });
        break;
    default:
        break;
    }
}
} // namespace

ObjectCloner::ObjectCloner(std::vector<const SceneObject*> aSources)
{
    std::erase(aSources, nullptr);
    for (const SceneObject* source : aSources)
        _total += CountObjects(*source);
    // Depth-first with an explicit stack; reversed so that the first source comes out first.
    for (auto it = aSources.rbegin(); it != aSources.rend(); ++it)
        _stack.push_back({*it, nullptr});
    // Without sources IsDone() is true before any Step().
    _done = _stack.empty();
}

bool ObjectCloner::Step(std::size_t aBudget)
{
    if (_done)
        return true;
    for (std::size_t n = std::max<std::size_t>(aBudget, 1); n > 0 && !_stack.empty(); --n)
    {
        // Taken by value, since CopyOne pushes the children onto the same stack and may move its
        // storage.
        const Pending item = _stack.back();
        _stack.pop_back();
        CopyOne(item);
    }
    if (_stack.empty())
    {
        // Not earlier: a field may point at an object or component that is copied after its own.
        RemapReferences();
        _done = true;
    }
    return _done;
}

std::vector<std::unique_ptr<SceneObject>> ObjectCloner::TakeCopies()
{
    if (!_done)
        return {};
    return std::move(_roots);
}

void ObjectCloner::CopyOne(const Pending& aItem)
{
    const SceneObject& source = *aItem.source;
    auto owned = SceneObject::CreateDetached(source.Name());
    SceneObject* copy = owned.get();
    copy->SetActive(source.ActiveSelf());
    copy->SetLayer(source.Layer());
    copy->SetTag(source.Tag());
    const Transform& from = source.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    _objects[&source] = copy;

    for (const auto& component : source.Components())
    {
        const TypeInfo& type = component->GetType();
        if (!type.createComponent)
        {
            EngineLog::Error("Can't copy component `" + type.name + "` of `" + source.Name() +
                             "`: the type can't be created.");
            // The skipped component gets no map entry, so copied references to it keep pointing at
            // the source's component.
            continue;
        }
        std::unique_ptr<Component> fresh(type.createComponent());
        void* dst = static_cast<void*>(fresh.get());
        void* src = static_cast<void*>(const_cast<Component*>(component.get()));
        type.ForEachField([&](const FieldInfo& aField)
                          { aField.copy(aField.Address(dst), aField.Address(src)); });
        // Set while the component has no object yet, so SetEnabled stores the flag and calls no
        // hooks.
        fresh->SetEnabled(component->IsEnabled());
        _components[component.get()] = fresh.get();
        _fresh.push_back(fresh.get());
        copy->AttachComponent(std::move(fresh));
    }

    if (aItem.parent != nullptr)
        aItem.parent->AddChild(std::move(owned));
    else
        _roots.push_back(std::move(owned));
    // Pushed last to first, so that they are popped first to last: with children A, B and C, A and
    // its whole subtree are copied before B, and AddChild gets them in the source's order.
    for (std::size_t i = source.ChildCount(); i > 0; --i)
        _stack.push_back({&source.Child(i - 1), copy});
    ++_copied;
}

void ObjectCloner::RemapReferences()
{
    for (Component* component : _fresh)
    {
        void* owner = static_cast<void*>(component);
        component->GetType().ForEachField(
            [&](const FieldInfo& aField)
            { RemapField(aField, aField.Address(owner), _objects, _components); });
    }
    _fresh.clear();
}
} // namespace Platform
