#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEngine.h"

#include <memory>

namespace Verdalune
{
/// The shape most world systems share: the node list of TNode, taken when the system is added to
/// the engine and dropped when it is removed, and an Execute that hands every node to UpdateNode,
/// from the last node to the first. Derived systems that override AddedToEngine or
/// RemovedFromEngine call these.
template <class TNode>
class NodeListSystem : public Korvane::ISystem, public Korvane::IExecuteSystem
{
public:
    void AddedToEngine() override { _nodes = Korvane::KorEngine::GetNodes<TNode>(); }

    void RemovedFromEngine() override
    {
        if (_nodes == nullptr)
            return;
        Korvane::KorEngine::ReleaseNodes<TNode>(_nodes);
        _nodes.reset();
    }

    void Execute() override
    {
        if (_nodes == nullptr)
            return;
        BeginExecute();
        // Held, as an update may remove this system and with it _nodes.
        const std::shared_ptr<Korvane::KorNodeList<TNode>> nodes = _nodes;
        for (int i = nodes->Count() - 1; i >= 0; --i)
            if (TNode* node = (*nodes)[i])
                UpdateNode(*node);
    }

protected:
    /// Once per Execute, before the nodes.
    virtual void BeginExecute() {}
    virtual void UpdateNode(TNode& aNode) = 0;

    std::shared_ptr<Korvane::KorNodeList<TNode>> _nodes;
};
} // namespace Verdalune
