#pragma once

#include <cstdint>
#include <string>

namespace Platform
{
class Prefs;
class World;
} // namespace Platform

namespace Verdalune
{
class GroundPainter;

/// A fingerprint of where a run ended: every value of the save record and the level's ground
/// mask (which texels are wet). Two runs that end alike print the same; a replay is checked so.
class FinalStateHash
{
public:
    /// FNV-1a over the record's keys, kinds and values, then the mask (none without a painter).
    static std::uint64_t Compute(const Platform::Prefs& aRecord, const GroundPainter* aGround);
    /// "[App] Final state hash 0123456789abcdef (…)" for the current world, on the log.
    static void Print(const Platform::World& aWorld, const Platform::Prefs& aRecord);
    /// The hash in the printed spelling: 16 lower-case hex digits.
    static std::string ToText(std::uint64_t aHash);
};
} // namespace Verdalune
