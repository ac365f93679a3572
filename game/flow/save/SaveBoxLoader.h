#pragma once

#include "game/flow/save/SaveBox.h"

#include <memory>

namespace Verdalune
{
/// Holds the one shared SaveBox of the run, kept in Platform::Prefs::Current(). The store is read
/// once, at the first Load.
class SaveBoxLoader
{
public:
    /// The shared record: made with the defaults and filled from the store at the first call;
    /// stored values the game can't have produced are mended (see Mend).
    static SaveBox& Load();
    /// Replaces every value out of range (a negative index, count or balance) by the nearest
    /// valid one, with one warning listing them.
    static void Mend(SaveBox& aSaveBox);
    /// Writes aSaveBox's fields into the store and saves the store to the device.
    static void Write(const SaveBox& aSaveBox);
    /// Writes the shared record if it has been loaded; nothing otherwise.
    static void WriteCached();
    /// Whether Load has made the shared record.
    static bool IsLoaded() { return _cachedSaveBox != nullptr; }

    /// Forgets the shared record, so the next Load reads the store again (tests).
    static void Reset();

private:
    static std::unique_ptr<SaveBox> _cachedSaveBox;
};
} // namespace Verdalune
