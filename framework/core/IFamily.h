#pragma once

#include <cstddef>
#include <memory>

namespace Platform
{
struct TypeInfo;
}

namespace Korvane
{
class KorEntity;
template <class TNode>
class KorNodeList;

template <class TNode = void>
class IFamily;

/// The bookkeeping behind one node list, as the engine sees it: told of every entity and
/// component change, it keeps its list in step.
template <>
class IFamily<void>
{
public:
    virtual ~IFamily() = default;

    virtual void ComponentAdded(KorEntity& aEntity, const Platform::TypeInfo& aComponentType) = 0;
    virtual void ComponentRemoved(KorEntity& aEntity, const Platform::TypeInfo& aComponentType) = 0;
    virtual void EntityAdded(KorEntity& aEntity) = 0;
    virtual void EntityRemoved(KorEntity& aEntity) = 0;
    /// Nodes in its list now.
    virtual std::size_t NodeCount() const = 0;
};

/// A family of one node type, with its list.
template <class TNode>
class IFamily : public IFamily<>
{
public:
    virtual std::shared_ptr<KorNodeList<TNode>> Nodes() = 0;
};
} // namespace Korvane
