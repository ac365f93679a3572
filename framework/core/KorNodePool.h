#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Korvane
{
/// Recycled nodes of one node type. The pool owns every node it ever made, handed out or not,
/// so nodes live exactly as long as their family. New nodes are carved from blocks, so that
/// nodes made one after another sit next to each other and a system's walk over them reads
/// memory in order.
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
        if (_used == _blockSize)
        {
            _blockSize = _blocks.empty() ? FirstBlock : std::min(_blockSize * 2, LargestBlock);
            _blocks.push_back(std::make_unique<TNode[]>(_blockSize));
            _used = 0;
        }
        return &_blocks.back()[_used++];
    }

    /// Takes a node back for reuse.
    void Add(TNode* aNode) { _availList.push_back(aNode); }

private:
    static constexpr std::size_t FirstBlock = 16;
    static constexpr std::size_t LargestBlock = 1024;

    std::vector<TNode*> _availList;
    std::vector<std::unique_ptr<TNode[]>> _blocks;
    std::size_t _blockSize = 0;
    std::size_t _used = 0;
};
} // namespace Korvane
