#pragma once

namespace Korvane
{
/// A system seen through one of its interfaces, with the priority it was added at.
template <class TSystem>
class KorPriorityPair
{
public:
    KorPriorityPair(TSystem* aSystem, int aPriority) : _system(aSystem), _priority(aPriority) {}

    TSystem* System() const { return _system; }
    int Priority() const { return _priority; }

private:
    TSystem* _system;
    int _priority;
};
} // namespace Korvane
