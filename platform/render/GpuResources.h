#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{
/// GPU objects whose CPU owner (a texture or a mesh) died. Owners may die at any time, while the
/// GL context is current only inside a renderer's frame, so deletions wait here until the owning
/// renderer drains them. Renderer ids start at 1; 0 means "never uploaded".
class GpuResources
{
public:
    enum class Kind
    {
        Texture,
        Mesh
    };
    struct Release
    {
        Kind kind;
        unsigned owner;
        std::uint64_t id; // a texture's GL name, or a mesh's unique id
    };

    /// Does nothing for owner 0 and for a renderer that is gone (its context took the object).
    static void Queue(Kind aKind, unsigned aOwner, std::uint64_t aId);
    /// Moves the releases of renderer aOwner into aOut and forgets them.
    static void Drain(unsigned aOwner, std::vector<Release>& aOut);
    /// Releases waiting for renderer aOwner.
    static std::size_t PendingCount(unsigned aOwner);
    /// Forgets what renderer aOwner still had queued and ignores what is queued for it later
    /// (it is going away with its context).
    static void Forget(unsigned aOwner);
    /// A fresh renderer id, never reused within a run.
    static unsigned NewOwnerId();
    /// A fresh mesh id, never reused within a run.
    static std::uint64_t NewMeshId();
};
} // namespace Platform
