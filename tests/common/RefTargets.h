#pragma once
// What a list of references points at now, to compare it with plain pointers in one check.

#include "platform/scene/Ref.h"

#include <vector>

template <class T>
std::vector<T*> Targets(const std::vector<Platform::Ref<T>>& aRefs)
{
    return {aRefs.begin(), aRefs.end()};
}
