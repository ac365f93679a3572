#pragma once

#include "framework/core/KorEvent.h"
#include "framework/core/PendingChange.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Korvane
{
template <class TNode>
using NodeChangeDelegate = KorEvent<TNode*>;

/// The live, ordered nodes of one node type, shared by every system that asked for that type.
/// Nodes stay in the order they were added. Walk it from the last index down to 0: the walk
/// stays valid when the current node leaves the list during its step. While locked, changes
/// are recorded and replayed, in order, when the last lock is released.
template <class TNode>
class KorNodeList
{
public:
    /// Raised before the node is appended, so a handler does not find it in the list yet.
    NodeChangeDelegate<TNode> EventNodeAdded;
    /// Raised before the node is taken out, so a handler still finds it in the list.
    NodeChangeDelegate<TNode> EventNodeRemoved;

    KorNodeList() = default;
    KorNodeList(const KorNodeList&) = delete;
    KorNodeList& operator=(const KorNodeList&) = delete;

    int Count() const { return static_cast<int>(_nodes.size()); }
    /// The node at aIndex, or null outside 0 .. Count() - 1.
    TNode* operator[](int aIndex) const
    {
        return static_cast<std::size_t>(aIndex) < _nodes.size() ? _nodes[static_cast<std::size_t>(aIndex)]
                                                                : nullptr;
    }
    TNode* FirstOrNull() const { return _nodes.empty() ? nullptr : _nodes.front(); }
    TNode* LastOrNull() const { return _nodes.empty() ? nullptr : _nodes.back(); }
    bool IsLocked() const { return _lockCount > 0; }

    void Add(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.emplace_back(aNode, PendingChange::Add);
            return;
        }
        EventNodeAdded.Raise(aNode);
        _nodes.push_back(aNode);
    }

    void Remove(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.emplace_back(aNode, PendingChange::Remove);
            return;
        }
        EventNodeRemoved.Raise(aNode);
        if (auto it = std::find(_nodes.begin(), _nodes.end(), aNode); it != _nodes.end())
            _nodes.erase(it);
    }

    void Lock() { ++_lockCount; }
    void Unlock()
    {
        if (--_lockCount > 0)
            return;
        _lockCount = 0;
        ApplyPending();
    }

    /// Replays the recorded changes in order (each raises its event now).
    void ApplyPending()
    {
        Detail::ReplayPending(
            _pending, _applying,
            [this](const std::pair<TNode*, PendingChange>& aEntry)
            {
                if (aEntry.second == PendingChange::Add)
                    Add(aEntry.first);
                else
                    Remove(aEntry.first);
            },
            [this] { return IsLocked(); });
    }

private:
    std::vector<TNode*> _nodes;
    std::vector<std::pair<TNode*, PendingChange>> _pending;
    int _lockCount = 0;
    bool _applying = false;
};
} // namespace Korvane
