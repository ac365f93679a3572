#pragma once

#include "framework/core/KorEvent.h"

namespace Verdalune
{
/// While it lives (Game holds one), every button click is heard and felt, and vibrations follow
/// the saved vibration setting.
class PlayerFeedback
{
public:
    PlayerFeedback();
    ~PlayerFeedback();
    PlayerFeedback(const PlayerFeedback&) = delete;
    PlayerFeedback& operator=(const PlayerFeedback&) = delete;

private:
    Korvane::KorEventHandle _click = 0;
};
} // namespace Verdalune
