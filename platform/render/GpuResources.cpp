#include "platform/render/GpuResources.h"

#include <algorithm>

namespace Platform
{
namespace
{
std::vector<GpuResources::Release>& Pending()
{
    static std::vector<GpuResources::Release> pending;
    return pending;
}
unsigned gNextOwner = 1;
std::uint64_t gNextMesh = 1;
} // namespace

void GpuResources::Queue(Kind aKind, unsigned aOwner, std::uint64_t aId)
{
    if (aOwner != 0)
        Pending().push_back({aKind, aOwner, aId});
}

void GpuResources::Drain(unsigned aOwner, std::vector<Release>& aOut)
{
    auto& pending = Pending();
    for (const Release& release : pending)
        if (release.owner == aOwner)
            aOut.push_back(release);
    Forget(aOwner);
}

std::size_t GpuResources::PendingCount(unsigned aOwner)
{
    const auto& pending = Pending();
    return static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(),
                                                  [aOwner](const Release& aRelease)
                                                  { return aRelease.owner == aOwner; }));
}

void GpuResources::Forget(unsigned aOwner)
{
    auto& pending = Pending();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [aOwner](const Release& aRelease) { return aRelease.owner == aOwner; }),
                  pending.end());
}

unsigned GpuResources::NewOwnerId()
{
    return gNextOwner++;
}

std::uint64_t GpuResources::NewMeshId()
{
    return gNextMesh++;
}
} // namespace Platform
