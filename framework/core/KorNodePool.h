#pragma once

#include <memory>
#include <vector>

namespace Korvane
{
/// Recycled nodes of one node type. The pool owns every node it ever made, handed out or not,
/// so nodes live exactly as long as their family.
template <class TNode>
class KorNodePool
{
public:
    /// The most recently returned node (its slots still hold their old values), or a new one.
    TNode* Get()
    {
        if (!_availList.empty())
        {
            TNode* node = _availList.back();
            _availList.pop_back();
            return node;
        }
        _made.push_back(std::make_unique<TNode>());
        return _made.back().get();
    }

    /// Takes a node back for reuse.
    void Add(TNode* aNode) { _availList.push_back(aNode); }

    int AvailableCount() const { return static_cast<int>(_availList.size()); }

private:
    std::vector<TNode*> _availList;
    std::vector<std::unique_ptr<TNode>> _made;
};
} // namespace Korvane
