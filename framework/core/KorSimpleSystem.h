#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorNodeList.h"

#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>

namespace Korvane
{
class KorBaseScenario;

template <class... TComponents>
class KorSimpleSystem;

/// A convenience base for a system that only executes; the root of the node-list systems below.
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

/// The one base for a system that walks node lists: AddedToEngine fetches the node list of every
/// TNodes type, RemovedFromEngine releases them, and ForEachNode walks one of them. Derived
/// systems write Execute in terms of ForEachNode; overrides of AddedToEngine and
/// RemovedFromEngine call these.
template <class... TNodes>
class KorNodeListSystem : public KorSimpleSystem<>
{
    static_assert(sizeof...(TNodes) >= 1, "A node-list system walks at least one node type");
    using FirstNode = std::tuple_element_t<0, std::tuple<TNodes...>>;

public:
    void AddedToEngine() override { (Fetch<TNodes>(), ...); }
    void RemovedFromEngine() override { (Release<TNodes>(), ...); }

protected:
    /// Hands every node of TNode's list to aVisit, from the last node to the first (so a visit
    /// may remove the node it is given); does nothing while the system is not in an engine.
    template <class TNode = FirstNode, class TVisit>
    void ForEachNode(TVisit&& aVisit)
    {
        // A strong reference: a visit may remove this system, which drops its lists.
        const std::shared_ptr<KorNodeList<TNode>> held =
            std::get<std::shared_ptr<KorNodeList<TNode>>>(_lists);
        if (held == nullptr)
            return;
        held->ForEachFromLast(aVisit);
    }

    /// TNode's list, or null while the system is not in an engine (for counts and lookups; walks
    /// go through ForEachNode).
    template <class TNode = FirstNode>
    const KorNodeList<TNode>* Nodes() const
    {
        return std::get<std::shared_ptr<KorNodeList<TNode>>>(_lists).get();
    }

private:
    template <class TNode>
    void Fetch()
    {
        std::get<std::shared_ptr<KorNodeList<TNode>>>(_lists) = KorEngine::GetNodes<TNode>();
    }

    template <class TNode>
    void Release()
    {
        std::shared_ptr<KorNodeList<TNode>>& list = std::get<std::shared_ptr<KorNodeList<TNode>>>(_lists);
        if (list == nullptr)
            return;
        KorEngine::ReleaseNodes<TNode>(list);
        list.reset();
    }

    std::tuple<std::shared_ptr<KorNodeList<TNodes>>...> _lists;
};

/// A simple system over the generic node of its one to six component types: every Execute
/// walks the node list from the last node to the first and hands each node's components, in
/// slot order, to UpdateNode.
template <class... TComponents>
class KorSimpleSystem : public KorNodeListSystem<KorNode<TComponents...>>
{
    static_assert(sizeof...(TComponents) >= 1 && sizeof...(TComponents) <= 6,
                  "Simple systems take one to six component types");

public:
    using Node = KorNode<TComponents...>;

    void Execute() override
    {
        this->ForEachNode([this](Node& aNode) { Update(aNode, std::index_sequence_for<TComponents...>()); });
    }

    /// Called for every node by Execute; does nothing by default.
    virtual void UpdateNode(TComponents*... /*aComponents*/) {}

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
