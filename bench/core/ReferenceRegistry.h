#pragma once
// A small registry in the classic sparse-set design of entity libraries, the stand-in baseline
// the core benchmark measures our lifecycle paths against in the same run. Entities are 32-bit
// handles (20 bits of index, 12 of version) recycled through a free list; each component type
// has a storage of a sparse array (entity index to dense position) and dense arrays of entities
// and values, so that emplace appends and remove swaps the last element into the hole and pops.
// Storages sit behind a virtual base, so that destroying an entity visits every storage the way
// a type-erased registry does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Bench
{
using RefEntity = std::uint32_t;

class RefStorageBase
{
public:
    static constexpr std::uint32_t IndexMask = 0xFFFFFu;
    static constexpr std::uint32_t Absent = ~0u;

    virtual ~RefStorageBase() = default;

    bool Contains(RefEntity aEntity) const
    {
        const std::uint32_t index = aEntity & IndexMask;
        return index < _sparse.size() && _sparse[index] != Absent && _dense[_sparse[index]] == aEntity;
    }
    std::size_t Size() const { return _dense.size(); }
    /// Swap-and-pop; does nothing when aEntity has no such component.
    void Remove(RefEntity aEntity)
    {
        if (!Contains(aEntity))
            return;
        const std::uint32_t index = aEntity & IndexMask;
        const std::uint32_t at = _sparse[index];
        const RefEntity last = _dense.back();
        _dense[at] = last;
        _sparse[last & IndexMask] = at;
        MoveLastTo(at);
        _dense.pop_back();
        _sparse[index] = Absent;
    }

protected:
    /// Appends aEntity's entry; the value is appended by the derived storage.
    void Push(RefEntity aEntity)
    {
        const std::uint32_t index = aEntity & IndexMask;
        if (index >= _sparse.size())
            _sparse.resize(index + 1, Absent);
        _sparse[index] = static_cast<std::uint32_t>(_dense.size());
        _dense.push_back(aEntity);
    }
    std::uint32_t PositionOf(RefEntity aEntity) const { return _sparse[aEntity & IndexMask]; }
    /// Moves the last value to aAt and drops the last one.
    virtual void MoveLastTo(std::uint32_t aAt) = 0;

private:
    std::vector<std::uint32_t> _sparse;
    std::vector<RefEntity> _dense;
};

template <class T>
class RefStorage final : public RefStorageBase
{
public:
    T& Emplace(RefEntity aEntity)
    {
        Push(aEntity);
        return _values.emplace_back();
    }
    T* TryGet(RefEntity aEntity) { return Contains(aEntity) ? &_values[PositionOf(aEntity)] : nullptr; }

private:
    void MoveLastTo(std::uint32_t aAt) override
    {
        _values[aAt] = std::move(_values.back());
        _values.pop_back();
    }

    std::vector<T> _values;
};

template <class... TComponents>
class ReferenceRegistry
{
public:
    ReferenceRegistry() : _typed(std::make_unique<RefStorage<TComponents>>()...)
    {
        std::apply([this](auto&... aStorage) { (_storages.push_back(aStorage.get()), ...); }, _typed);
    }

    RefEntity Create()
    {
        if (_free.empty())
        {
            _versions.push_back(0);
            return static_cast<RefEntity>(_versions.size() - 1);
        }
        const std::uint32_t index = _free.back();
        _free.pop_back();
        return index | (_versions[index] << 20);
    }
    void Destroy(RefEntity aEntity)
    {
        for (RefStorageBase* storage : _storages)
            storage->Remove(aEntity);
        const std::uint32_t index = aEntity & RefStorageBase::IndexMask;
        _versions[index] = (_versions[index] + 1) & 0xFFFu;
        _free.push_back(index);
    }
    template <class T>
    RefStorage<T>& Storage()
    {
        return *std::get<std::unique_ptr<RefStorage<T>>>(_typed);
    }
    std::size_t Alive() const { return _versions.size() - _free.size(); }

private:
    std::tuple<std::unique_ptr<RefStorage<TComponents>>...> _typed;
    std::vector<RefStorageBase*> _storages;
    std::vector<std::uint32_t> _versions;
    std::vector<std::uint32_t> _free;
};
} // namespace Bench
