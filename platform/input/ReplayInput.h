#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"

#include <cstddef>
#include <vector>

namespace Platform
{
/// Plays recorded input back (Input::StartRecording's log): each event in the frame it was
/// recorded in, counting this source's Feed calls from 0. While attached it is Input's only
/// source, so the window's own events do not mix into the replay.
class ReplayInput : public InputSource
{
public:
    explicit ReplayInput(std::vector<InputEvent> aEvents);
    ~ReplayInput() override;

    void Attach();
    void Detach();
    void Feed() override;
    /// Every event has been fed.
    bool IsFinished() const { return _next >= _events.size(); }
    long Frame() const { return _frame; }

private:
    std::vector<InputEvent> _events;
    std::size_t _next = 0;
    long _frame = 0;
    bool _attached = false;
};
} // namespace Platform
