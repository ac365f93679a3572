#pragma once

namespace Verdalune
{
/// The pitch of a sound that climbs while it repeats quickly (coins picked up one after another):
/// each play within `window` seconds of the one before goes one step up, up to `maxSteps`; a
/// pause starts again at the bottom.
class SoundSeries
{
public:
    float window = 0.35f;
    int maxSteps = 8;
    /// Semitones per step.
    float stepSemitones = 1;

    /// The pitch factor for a play at aTime (seconds, any clock that only goes forward).
    float Next(double aTime);
    /// Steps above the bottom of the last play.
    int Step() const { return _step; }

private:
    double _last = 0;
    bool _played = false;
    int _step = 0;
};
} // namespace Verdalune
