#pragma once

#include "platform/input/Input.h"

#include <string>

namespace Platform
{
/// One call that fed Input, as a recording keeps it.
struct InputEvent
{
    enum class Kind
    {
        Touch,       // id: finger, phase, position
        MouseButton, // id: button, down, position
        MouseMove,   // position
        Key,         // key, down
        ReleaseAll,
        ScreenSize, // width, height
        Axis,       // axis, value
        ClearAxis   // axis
    };

    /// Frames begun since the recording started (see Input::StartRecording).
    long frame = 0;
    Kind kind = Kind::Touch;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector2 position{0};
    KeyCode key = KeyCode::None;
    int width = 0;
    int height = 0;
    std::string axis;
    float value = 0;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};
} // namespace Platform
