#pragma once

#include "framework/core/IFamily.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorFamilyException.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorNodeList.h"
#include "framework/core/KorNodePool.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Korvane
{
/// Keeps the node list of one node type in step with the registered entities: an entity that
/// has a component for every slot gets one node, recycled through the pool.
/// Make it with std::make_shared: the lists it hands out keep it alive.
template <class TNode>
class KorFamily final : public IFamily<TNode>, public std::enable_shared_from_this<KorFamily<TNode>>
{
public:
    /// Builds the slot table of TNode; throws KorFamilyException when two slots share a type.
    explicit KorFamily(std::shared_ptr<KorNodePool<TNode>> aPool = nullptr);

    /// The live list. It shares ownership of the family, so it and its nodes outlive the
    /// family's release for whoever still holds it (it just stops changing then).
    std::shared_ptr<KorNodeList<TNode>> Nodes() override
    {
        return std::shared_ptr<KorNodeList<TNode>>(this->shared_from_this(), &_nodes);
    }

    void ComponentAdded(KorEntity& aEntity, const Platform::TypeInfo& aComponentType) override;
    void ComponentRemoved(KorEntity& aEntity, const Platform::TypeInfo& aComponentType) override;
    void EntityAdded(KorEntity& aEntity) override;
    void EntityRemoved(KorEntity& aEntity) override;
    std::size_t NodeCount() const override { return _nodeCount; }

private:
    void AddEntity(KorEntity& aEntity);
    void RemoveEntity(KorEntity& aEntity);
    /// The entity's node here, or null.
    TNode* NodeOf(const KorEntity& aEntity) const
    {
        const std::size_t index = aEntity.RegistrationIndex();
        return index < _byEntity.size() ? _byEntity[index] : nullptr;
    }

    KorNodeList<TNode> _nodes;
    // The node of each registered entity, by its registration index: a lookup is one read, and
    // once the table has grown to the most entities registered at a time, nothing allocates.
    std::vector<TNode*> _byEntity;
    std::size_t _nodeCount = 0;
    std::vector<KorNodeSlot> _components; // the slot table
    std::shared_ptr<KorNodePool<TNode>> _pool;
    std::vector<const Platform::TypeInfo*> _types; // the slot types, in slot order
    std::vector<Platform::Component*> _found;      // scratch of AddEntity, one entry per slot
};

template <class TNode>
KorFamily<TNode>::KorFamily(std::shared_ptr<KorNodePool<TNode>> aPool)
    : _pool(aPool != nullptr ? std::move(aPool) : std::make_shared<KorNodePool<TNode>>())
{
    TNode::CollectSlots(_components);
    for (std::size_t i = 0; i < _components.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_components[i].type == _components[j].type)
                throw KorFamilyException("Node type `" + TNode::NodeName() +
                                         "` has two slots of component type `" + _components[i].type->name +
                                         "` (`" + _components[j].name + "` and `" + _components[i].name +
                                         "`); each slot needs a type of its own.");
    for (const KorNodeSlot& slot : _components)
        _types.push_back(slot.type);
    _found.resize(_components.size());
}

template <class TNode>
void KorFamily<TNode>::ComponentAdded(KorEntity& aEntity, const Platform::TypeInfo& /*aComponentType*/)
{
    if (NodeOf(aEntity) == nullptr)
        AddEntity(aEntity);
}

template <class TNode>
void KorFamily<TNode>::ComponentRemoved(KorEntity& aEntity, const Platform::TypeInfo& aComponentType)
{
    const TNode* node = NodeOf(aEntity);
    if (node == nullptr)
        return;
    // The node goes when a slot has the removed type, and whenever one of its slots holds a
    // component on its way out (a subclass of a slot type): a node never outlives its components.
    // The entity answers that from its object's list, without reading the components.
    for (const KorNodeSlot& slot : _components)
    {
        const Platform::Component* held = slot.read(*node);
        if (slot.type == &aComponentType || (held != nullptr && aEntity.IsLeaving(*held)))
        {
            RemoveEntity(aEntity);
            return;
        }
    }
}

template <class TNode>
void KorFamily<TNode>::EntityAdded(KorEntity& aEntity)
{
    if (NodeOf(aEntity) == nullptr)
        AddEntity(aEntity);
}

template <class TNode>
void KorFamily<TNode>::EntityRemoved(KorEntity& aEntity)
{
    RemoveEntity(aEntity);
}

template <class TNode>
void KorFamily<TNode>::AddEntity(KorEntity& aEntity)
{
    if (!aEntity.GetAll(_types.data(), _found.data(), _types.size()))
        return;
    const std::size_t index = aEntity.RegistrationIndex();
    if (index == KorEntity::NotRegistered)
        return; // only registered entities have nodes
    if (index >= _byEntity.size())
        _byEntity.resize(index + 1, nullptr);
    TNode* node = _pool->Get();
    _byEntity[index] = node;
    ++_nodeCount;
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i].assign(*node, _found[i]);
    _nodes.Add(node);
}

template <class TNode>
void KorFamily<TNode>::RemoveEntity(KorEntity& aEntity)
{
    TNode* node = NodeOf(aEntity);
    if (node == nullptr)
        return;
    _pool->Add(node);
    _byEntity[aEntity.RegistrationIndex()] = nullptr;
    --_nodeCount;
    _nodes.Remove(node);
}
} // namespace Korvane
