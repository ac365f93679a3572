#pragma once

#include "framework/core/KorEvent.h"
#include "framework/core/PendingChange.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
///
/// Leaving costs no search and no shifting: the node knows its slot, which becomes a hole. Holes
/// are squeezed out in one pass when they pile up, or before a read that could see past the
/// first of them, so indices read exactly as if every removal had erased its node at once.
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

    int Count() const { return static_cast<int>(_slots.size() - _holes); }
    /// The node at aIndex, or null outside 0 .. Count() - 1.
    TNode* operator[](int aIndex) const
    {
        const auto index = static_cast<std::size_t>(aIndex);
        return index < _dense ? _slots[index] : ReadPastFirstHole(index);
    }
    TNode* FirstOrNull() const { return (*this)[0]; }
    // The last slot is never a hole: removing the last node drops the holes below it too.
    TNode* LastOrNull() const { return _slots.empty() ? nullptr : _slots.back(); }
    bool Contains(const TNode* aNode) const
    {
        return aNode != nullptr && aNode->_listSlot < _slots.size() && _slots[aNode->_listSlot] == aNode;
    }
    bool IsLocked() const { return _lockCount > 0; }

    /// The walk from the last index down to 0, handing aVisit every node, exactly as a loop over
    /// operator[] would. The reads below the first hole run in a loop of their own, so that a
    /// visit that leaves the list alone lets the compiler keep the list's fields in registers.
    template <class TVisit>
    void ForEachFromLast(TVisit&& aVisit) const
    {
        std::size_t index = static_cast<std::size_t>(Count());
        while (index > 0)
        {
            // Until a visit changes the list, its storage stays where it is.
            TNode* const* const slots = _slots.data();
            const std::uint64_t changes = _changes;
            for (; index > 0 && index - 1 < _dense && _changes == changes; --index)
                if (TNode* node = slots[index - 1])
                    aVisit(*node);
            if (index > 0 && _changes == changes)
            {
                --index;
                if (TNode* node = ReadPastFirstHole(index))
                    aVisit(*node);
            }
        }
    }

    /// Adding a node that is already in the list changes nothing.
    void Add(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.emplace_back(aNode, PendingChange::Add);
            return;
        }
        if (aNode == nullptr || Contains(aNode))
            return;
        EventNodeAdded.Raise(aNode);
        aNode->_listSlot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(aNode);
        ++_changes;
        if (_holes == 0)
            _dense = _slots.size();
    }

    void Remove(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.emplace_back(aNode, PendingChange::Remove);
            return;
        }
        EventNodeRemoved.Raise(aNode);
        if (!Contains(aNode))
            return;
        const std::size_t slot = aNode->_listSlot;
        aNode->_listSlot = TNode::NotListed;
        ++_changes;
        if (slot + 1 == _slots.size())
        {
            _slots.pop_back();
            for (; !_slots.empty() && _slots.back() == nullptr; --_holes)
                _slots.pop_back();
        }
        else
        {
            _slots[slot] = nullptr;
            ++_holes;
        }
        _dense = _holes == 0 ? _slots.size() : std::min(_dense, slot);
        // Squeezing costs the slots past the first hole, at most twice the holes it drops.
        if (_holes >= MinHolesToSqueeze && _holes * 2 >= _slots.size())
            Squeeze();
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
    static constexpr std::size_t MinHolesToSqueeze = 16;

    /// Out of line and cold, so that a walk's loop keeps the fast path's values in registers.
    [[gnu::noinline, gnu::cold]] TNode* ReadPastFirstHole(std::size_t aIndex) const
    {
        if (_holes > 0)
            Squeeze();
        return aIndex < _slots.size() ? _slots[aIndex] : nullptr;
    }

    /// Drops the holes, keeping the order; a read never tells whether it ran.
    void Squeeze() const
    {
        std::size_t kept = _dense;
        for (std::size_t i = _dense; i < _slots.size(); ++i)
            if (TNode* node = _slots[i])
            {
                node->_listSlot = static_cast<std::uint32_t>(kept);
                _slots[kept++] = node;
            }
        _slots.resize(kept);
        _holes = 0;
        _dense = kept;
        ++_changes;
    }

    // Reads squeeze the holes (see operator[]), so the storage changes behind a const list.
    mutable std::vector<TNode*> _slots; // the nodes in order, with null holes where some left
    mutable std::size_t _holes = 0;
    mutable std::size_t _dense = 0;     // slots below this index hold no hole
    mutable std::uint64_t _changes = 0; // grows with every change of the slots, for walks
    std::vector<std::pair<TNode*, PendingChange>> _pending;
    int _lockCount = 0;
    bool _applying = false;
};
} // namespace Korvane
