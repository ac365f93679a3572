/*
 * Steps through a recorded event list with a cursor and a frame counter, and is registered with
 * Input from Attach until Detach, which the destructor runs too.
 */
#include "platform/input/ReplayInput.h"

#include "platform/input/Input.h"

#include <utility>

namespace Platform
{
ReplayInput::ReplayInput(std::vector<InputEvent> aEvents) : _events(std::move(aEvents)) {}

ReplayInput::~ReplayInput()
{
    Detach();
}

void ReplayInput::Attach()
{
    Input::AttachSource(*this);
    Input::SetExclusiveSource(this);
    _attached = true;
}

void ReplayInput::Detach()
{
    if (!_attached)
        return;
    Input::SetExclusiveSource(nullptr);
    Input::DetachSource(*this);
    _attached = false;
}

void ReplayInput::Feed()
{
    // Stops at the first later event, so the list must be in ascending frame order.
    while (_next < _events.size() && _events[_next].frame <= _frame)
        Input::Replay(_events[_next++]);
    ++_frame;
}
} // namespace Platform
