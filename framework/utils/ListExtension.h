#pragma once
// List helpers over std::vector. Reading helpers give a pointer into the list (null for none);
// removing helpers give the element itself (empty for none).

#include "framework/utils/KorRandom.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Korvane::ListExtension
{
template <class T>
const T* First(const std::vector<T>& aSource)
{
    return aSource.empty() ? nullptr : &aSource.front();
}

template <class T>
const T* Last(const std::vector<T>& aSource)
{
    return aSource.empty() ? nullptr : &aSource.back();
}

/// Removes and returns the element at aIndex; none when aIndex is negative or not below the count.
template <class T>
std::optional<T> Pop(std::vector<T>& aSource, int aIndex)
{
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aSource.size())
        return std::nullopt;
    T element = std::move(aSource[static_cast<std::size_t>(aIndex)]);
    aSource.erase(aSource.begin() + aIndex);
    return element;
}

template <class T>
std::optional<T> PopFirst(std::vector<T>& aSource)
{
    return Pop(aSource, 0);
}

template <class T>
std::optional<T> PopLast(std::vector<T>& aSource)
{
    return Pop(aSource, static_cast<int>(aSource.size()) - 1);
}

/// The index a random pick takes: KorRandom::Range(0, count - 1). Draws nothing for an empty list.
template <class T>
int RandomIndex(const std::vector<T>& aSource)
{
    return aSource.empty() ? -1 : KorRandom::Range(0, static_cast<int>(aSource.size()) - 1);
}

template <class T>
const T* GetRandom(const std::vector<T>& aSource)
{
    const int index = RandomIndex(aSource);
    return index < 0 ? nullptr : &aSource[static_cast<std::size_t>(index)];
}

template <class T>
std::optional<T> PopRandom(std::vector<T>& aSource)
{
    return Pop(aSource, RandomIndex(aSource));
}

/// Swaps when the indices differ and both are valid; otherwise does nothing.
template <class T>
void Swap(std::vector<T>& aList, int aIndexA, int aIndexB)
{
    const int count = static_cast<int>(aList.size());
    if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count)
        return;
    std::swap(aList[static_cast<std::size_t>(aIndexA)], aList[static_cast<std::size_t>(aIndexB)]);
}

/// From the last element down to the second, swaps each with one at KorRandom::Range(0, i).
template <class T>
void Shuffle(std::vector<T>& aList)
{
    for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i)
        Swap(aList, i, KorRandom::Range(0, i));
}

template <class T>
std::vector<T> Clone(const std::vector<T>& aSource)
{
    return aSource;
}
} // namespace Korvane::ListExtension
