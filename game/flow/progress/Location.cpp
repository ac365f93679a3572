/*
 * Keeps the count of revived plants per goal and turns the counts into one progress value.
 * AddPlant finds the goal through GetTargetPlant and raises it, and CalcLocationProgress reads the
 * sums afresh on each call.
 */
#include "game/flow/progress/Location.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::Location, "Location", PLATFORM_FIELD(treesTarget),
                     PLATFORM_FIELD(timeLimit).Above(0), PLATFORM_FIELD(locationTarget),
                     PLATFORM_FIELD(timer).Min(0))

namespace Verdalune
{
int Location::FindTargetPlant(PlantKind aKind) const
{
    for (std::size_t i = 0; i < locationTarget.size(); ++i)
        if (locationTarget[i].kind == aKind)
            return static_cast<int>(i);
    return -1;
}

TargetPlant* Location::GetTargetPlant(PlantKind aKind)
{
    const int index = FindTargetPlant(aKind);
    // Points into locationTarget, so it must not be kept across a change to the vector's size.
    return index < 0 ? nullptr : &locationTarget[static_cast<std::size_t>(index)];
}

void Location::AddPlant(PlantKind aKind)
{
    TargetPlant* target = GetTargetPlant(aKind);
    // A kind that is no goal of this level is ignored.
    if (target == nullptr)
        return;
    target->currentCount = std::max(0, std::min(target->currentCount + 1, target->targetCount));
}

float Location::CalcLocationProgress() const
{
    int current = 0;
    int total = 0;
    for (const TargetPlant& target : locationTarget)
    {
        current += target.currentCount;
        total += target.targetCount;
    }
    if (total <= 0)
        return 0;
    // Plants are pooled over all goals: 2 of 3 and 1 of 5 give 3 / 8 = 0.375, so a larger goal
    // weighs more.
    return std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
}
} // namespace Verdalune
