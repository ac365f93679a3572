/*
 * Detaches a source on destruction, so Input's list of raw pointers keeps no dead entry.
 */
#include "platform/input/InputSource.h"

#include "platform/input/Input.h"

namespace Platform
{
InputSource::~InputSource()
{
    Input::DetachSource(*this);
}
} // namespace Platform
