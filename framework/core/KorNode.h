#pragma once

#include "framework/core/KorEntity.h"
#include "framework/core/KorNodeSlot.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Korvane
{
template <class TNode>
class KorNodeList;

/// KorNode<> is the base of every node type: a view of one entity through the components a
/// system needs. KorNode<C1, ..., C6> is the generic chain used by the simple systems: each one
/// derives from the one with one parameter less and adds the slot Component1 ... Component6.
template <>
class KorNode<>
{
public:
    KorEntity* Entity = nullptr;

    // No virtual members: nodes are owned by their pool under their own type, and a node of a
    // few pointers walked by every system each frame should stay exactly that small.
    KorNode() = default;
    KorNode(const KorNode&) = delete;
    KorNode& operator=(const KorNode&) = delete;

    static std::string NodeName() { return "KorNode"; }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Entity>("Entity"));
    }

private:
    template <class TNode>
    friend class KorNodeList;
    static constexpr std::uint32_t NotListed = std::numeric_limits<std::uint32_t>::max();

    // Where the node sits in its list's storage, so that leaving needs no search. A node is in
    // one list at most: its family's.
    std::uint32_t _listSlot = NotListed;
};

namespace Detail
{
template <class... TComponents>
std::string GenericNodeName()
{
    std::string name = "KorNode<";
    const char* separator = "";
    ((name += separator, name += TComponents::StaticType().name, separator = ", "), ...);
    return name + ">";
}
} // namespace Detail

template <class C1>
class KorNode<C1> : public KorNode<>
{
public:
    C1* Component1 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component1>("Component1"));
    }
};

template <class C1, class C2>
class KorNode<C1, C2> : public KorNode<C1>
{
public:
    C2* Component2 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1, C2>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<C1>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component2>("Component2"));
    }
};

template <class C1, class C2, class C3>
class KorNode<C1, C2, C3> : public KorNode<C1, C2>
{
public:
    C3* Component3 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1, C2, C3>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<C1, C2>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component3>("Component3"));
    }
};

template <class C1, class C2, class C3, class C4>
class KorNode<C1, C2, C3, C4> : public KorNode<C1, C2, C3>
{
public:
    C4* Component4 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1, C2, C3, C4>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<C1, C2, C3>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component4>("Component4"));
    }
};

template <class C1, class C2, class C3, class C4, class C5>
class KorNode<C1, C2, C3, C4, C5> : public KorNode<C1, C2, C3, C4>
{
public:
    C5* Component5 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1, C2, C3, C4, C5>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<C1, C2, C3, C4>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component5>("Component5"));
    }
};

template <class C1, class C2, class C3, class C4, class C5, class C6>
class KorNode<C1, C2, C3, C4, C5, C6> : public KorNode<C1, C2, C3, C4, C5>
{
public:
    C6* Component6 = nullptr;

    static std::string NodeName() { return Detail::GenericNodeName<C1, C2, C3, C4, C5, C6>(); }
    static void CollectSlots(std::vector<KorNodeSlot>& aSlots)
    {
        KorNode<C1, C2, C3, C4, C5>::CollectSlots(aSlots);
        aSlots.push_back(KorNodeSlot::Of<&KorNode::Component6>("Component6"));
    }
};

namespace Detail
{
/// The component of slot Component<aIndex + 1> of a generic node.
template <std::size_t TIndex, class TNode>
auto* GenericSlot(TNode& aNode)
{
    static_assert(TIndex < 6, "Generic nodes have six slots at most");
    if constexpr (TIndex == 0)
        return aNode.Component1;
    else if constexpr (TIndex == 1)
        return aNode.Component2;
    else if constexpr (TIndex == 2)
        return aNode.Component3;
    else if constexpr (TIndex == 3)
        return aNode.Component4;
    else if constexpr (TIndex == 4)
        return aNode.Component5;
    else
        return aNode.Component6;
}
} // namespace Detail
} // namespace Korvane
