#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorNodeList.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Korvane
{
class KorBaseScenario;

template <class... TComponents>
class KorSimpleSystem;

/// A convenience base for a system that only executes.
template <>
class KorSimpleSystem<> : public ISystem, public IExecuteSystem
{
public:
    /// For the owner's use; the framework neither sets nor reads them.
    KorBaseScenario* Engine() const { return _engine; }
    void SetEngine(KorBaseScenario* aEngine) { _engine = aEngine; }
    int Priority() const { return _priority; }
    void SetPriority(int aPriority) { _priority = aPriority; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}

private:
    KorBaseScenario* _engine = nullptr;
    int _priority = 0;
};

/// A simple system over the generic node of its one to six component types: every Execute
/// walks the node list from the last node to the first and hands each node's components, in
/// slot order, to UpdateNode. Overrides of AddedToEngine and RemovedFromEngine must call these,
/// which fetch and release the node list.
template <class... TComponents>
class KorSimpleSystem : public KorSimpleSystem<>
{
    static_assert(sizeof...(TComponents) >= 1 && sizeof...(TComponents) <= 6,
                  "Simple systems take one to six component types");

public:
    using Node = KorNode<TComponents...>;

    void AddedToEngine() override { _nodes = KorEngine::GetNodes<Node>(); }

    void RemovedFromEngine() override
    {
        if (_nodes == nullptr)
            return;
        KorEngine::ReleaseNodes<Node>(_nodes);
        _nodes.reset();
    }

    void Execute() override
    {
        ForEachNode([this](Node& aNode) { Update(aNode, std::index_sequence_for<TComponents...>()); });
    }

    /// Called for every node by Execute; does nothing by default.
    virtual void UpdateNode(TComponents*... /*aComponents*/) {}

protected:
    /// Walks the node list from the last node to the first.
    template <class TVisit>
    void ForEachNode(TVisit&& aVisit)
    {
        if (_nodes == nullptr)
            return;
        // A strong reference: an UpdateNode may remove this system, which drops _nodes.
        const std::shared_ptr<KorNodeList<Node>> held = _nodes;
        const KorNodeList<Node>& nodes = *held;
        for (int i = nodes.Count() - 1; i >= 0; --i)
            if (Node* node = nodes[i])
                aVisit(*node);
    }

    std::shared_ptr<KorNodeList<Node>> _nodes;

private:
    template <std::size_t... TIndex>
    void Update(Node& aNode, std::index_sequence<TIndex...>)
    {
        UpdateNode(Detail::GenericSlot<TIndex>(aNode)...);
    }
};

/// A simple system whose UpdateNode is bound at compile time: Execute calls TDerived's own
/// UpdateNode directly instead of through the virtual slot, which is most of the cost of a
/// walk over a long list of cheap nodes. TDerived still overrides the virtual UpdateNode, so
/// callers that go through the base see the same behaviour.
template <class TDerived, class... TComponents>
class KorStaticSimpleSystem : public KorSimpleSystem<TComponents...>
{
public:
    using Node = typename KorSimpleSystem<TComponents...>::Node;

    void Execute() override
    {
        this->ForEachNode([this](Node& aNode)
                          { Dispatch(aNode, std::index_sequence_for<TComponents...>()); });
    }

private:
    template <std::size_t... TIndex>
    void Dispatch(Node& aNode, std::index_sequence<TIndex...>)
    {
        static_cast<TDerived*>(this)->TDerived::UpdateNode(Detail::GenericSlot<TIndex>(aNode)...);
    }
};
} // namespace Korvane
