#pragma once

#include <cstddef>
#include <vector>

namespace Korvane
{
/// What a change recorded while a list was locked will do once it is unlocked.
enum class PendingChange
{
    Add = 0,
    Remove = 1
};

namespace Detail
{
/// Replays aPending in recorded order through aApply, then empties it. Changes recorded by the
/// replay itself are appended and replayed by the same pass (a nested call does nothing); if a
/// replayed change locks the owner again, the rest waits for that lock's release.
template <class TEntry, class TApply, class TIsLocked>
void ReplayPending(std::vector<TEntry>& aPending, bool& aApplying, TApply aApply, TIsLocked aIsLocked)
{
    if (aApplying)
        return;
    aApplying = true;
    std::size_t done = 0;
    // Forgets the replayed entries even when a change throws, so none is replayed twice.
    struct Finish
    {
        std::vector<TEntry>& pending;
        bool& applying;
        std::size_t& done;
        ~Finish()
        {
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
            applying = false;
        }
    } finish{aPending, aApplying, done};
    while (done < aPending.size() && !aIsLocked())
    {
        // A copy: the replay may append to aPending and move its entries.
        TEntry entry = aPending[done];
        ++done;
        aApply(entry);
    }
}
} // namespace Detail
} // namespace Korvane
