#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Korvane
{
template <class... TComponents>
class KorNode;

/// One slot of a node type: the component type it needs and how to fill it. Each node type
/// publishes its slots (the inherited ones first) through a static CollectSlots.
struct KorNodeSlot
{
    const char* name = "";
    const Platform::TypeInfo* type = nullptr;
    void (*assign)(KorNode<>& aNode, Platform::Component* aComponent) = nullptr;
    Platform::Component* (*read)(const KorNode<>& aNode) = nullptr;

    /// The slot for the member pointer TMember (a pointer to a component type inside a node type).
    template <auto TMember>
    static KorNodeSlot Of(const char* aName);
};

namespace Detail
{
template <class TMember>
struct SlotMember;

template <class TNode, class TComponent>
struct SlotMember<TComponent * TNode::*>
{
    using Node = TNode;
    using Component = TComponent;
};
} // namespace Detail

template <auto TMember>
KorNodeSlot KorNodeSlot::Of(const char* aName)
{
    using Member = Detail::SlotMember<decltype(TMember)>;
    static_assert(std::is_base_of_v<Platform::Component, typename Member::Component>,
                  "A node slot holds a pointer to a component type");
    static_assert(std::is_base_of_v<KorNode<>, typename Member::Node>, "Slots belong to node types");
    KorNodeSlot slot;
    slot.name = aName;
    slot.type = &Member::Component::StaticType();
    slot.assign = [](KorNode<>& aNode, Platform::Component* aComponent)
    {
        static_cast<typename Member::Node&>(aNode).*TMember =
            static_cast<typename Member::Component*>(aComponent);
    };
    slot.read = [](const KorNode<>& aNode) -> Platform::Component*
    { return static_cast<const typename Member::Node&>(aNode).*TMember; };
    return slot;
}
} // namespace Korvane

/// Inside the body of a node type: lists its own slots after those of its base.
///   class CoinNode : public Korvane::KorNode<> {
///   public:
///       Verdalune::Coin* Coin = nullptr;
///       KOR_NODE(CoinNode, Korvane::KorNode<>, KOR_SLOT(Coin))
///   };
#define KOR_NODE(Class, Base, ...)                                                                           \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static std::string NodeName()                                                                            \
    {                                                                                                        \
        return #Class;                                                                                       \
    }                                                                                                        \
    static void CollectSlots(std::vector<::Korvane::KorNodeSlot>& aSlots)                                    \
    {                                                                                                        \
        using Self [[maybe_unused]] = Class;                                                                 \
        Super::CollectSlots(aSlots);                                                                         \
        aSlots.insert(aSlots.end(), {__VA_ARGS__});                                                          \
    }

/// A slot of the node type being declared, named after its member.
#define KOR_SLOT(member) ::Korvane::KorNodeSlot::Of<&Self::member>(#member)
