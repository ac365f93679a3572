#include "platform/render/GpuResources.h"

#include <algorithm>

namespace Platform
{
namespace
{
struct Registry
{
    std::vector<GpuResources::Release> pending;
    std::vector<unsigned> liveOwners; // renderers made and not yet gone
    unsigned nextOwner = 1;
    std::uint64_t nextMesh = 1;
};

// Never destroyed: textures and meshes of cached assets die in the exit handlers, after statics
// made later than the asset cache (this one included) would already be gone.
Registry& State()
{
    static auto* registry = new Registry();
    return *registry;
}

bool IsLive(const Registry& aRegistry, unsigned aOwner)
{
    return std::find(aRegistry.liveOwners.begin(), aRegistry.liveOwners.end(), aOwner) !=
           aRegistry.liveOwners.end();
}
} // namespace

void GpuResources::Queue(Kind aKind, unsigned aOwner, std::uint64_t aId)
{
    Registry& registry = State();
    // A renderer that is gone took its context and every GL object in it along.
    if (IsLive(registry, aOwner))
        registry.pending.push_back({aKind, aOwner, aId});
}

void GpuResources::Drain(unsigned aOwner, std::vector<Release>& aOut)
{
    auto& pending = State().pending;
    for (const Release& release : pending)
        if (release.owner == aOwner)
            aOut.push_back(release);
    std::erase_if(pending, [aOwner](const Release& aRelease) { return aRelease.owner == aOwner; });
}

std::size_t GpuResources::PendingCount(unsigned aOwner)
{
    const auto& pending = State().pending;
    return static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(),
                                                  [aOwner](const Release& aRelease)
                                                  { return aRelease.owner == aOwner; }));
}

void GpuResources::Forget(unsigned aOwner)
{
    Registry& registry = State();
    std::erase(registry.liveOwners, aOwner);
    std::erase_if(registry.pending, [aOwner](const Release& aRelease) { return aRelease.owner == aOwner; });
}

unsigned GpuResources::NewOwnerId()
{
    Registry& registry = State();
    registry.liveOwners.push_back(registry.nextOwner);
    return registry.nextOwner++;
}

std::uint64_t GpuResources::NewMeshId()
{
    return State().nextMesh++;
}
} // namespace Platform
