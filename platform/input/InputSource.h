#pragma once

namespace Platform
{
/// Something that feeds Input once per frame without an event pump: scripted timelines in tests,
/// the autoplay bot. The SDL pump pushes its events instead (SdlInput).
class InputSource
{
public:
    InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;
    /// Detaches from Input, so a source never outlives its attachment.
    virtual ~InputSource();

    /// Called by Input::BeginFrame after the phases advanced: feed this frame's input.
    virtual void Feed() = 0;
};
} // namespace Platform
