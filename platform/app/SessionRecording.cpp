/*
 * Turns a recorded run into one JSON object in a file and back. Saving writes the fields and one
 * short array per event; loading checks each value's presence and kind before it is taken over.
 * Helpers report a bad value by throwing Problem with the place in its text, and Load turns that
 * into aError and an empty result, so a caller gets a whole recording or none. EventToJson and
 * EventFromJson must agree on the place of every element: kind at 0, frame at 1, the rest by kind.
 */
#include "platform/app/SessionRecording.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Platform
{
namespace
{
using nlohmann::json;
using Kind = InputEvent::Kind;

// The position in each list is the value of the enum, since both directions cast between the two.
// A new kind or phase needs its name at the matching place.
constexpr std::array<std::string_view, 8> kKindNames = {"touch",      "button", "move", "key",
                                                        "releaseAll", "screen", "axis", "clearAxis"};
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

// A field or event that does not read: the message names where it is.
struct Problem
{
    std::string text;
};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& aNames, const std::string& aName)
{
    for (std::size_t i = 0; i < N; ++i)
        if (aNames[i] == aName)
            return static_cast<int>(i);
    // No match gives -1, which callers must test before they cast the result to an enum.
    return -1;
}

json EventToJson(const InputEvent& aEvent)
{
    // The kind is written as a word but a key further down as its number, so renumbering KeyCode
    // would change what existing recordings mean.
    json item = json::array({std::string(kKindNames[static_cast<std::size_t>(aEvent.kind)]), aEvent.frame});
    switch (aEvent.kind)
    {
    case Kind::Touch:
        // Inserting a braced list appends its elements one by one, which keeps the array flat:
        // four more values after the kind and frame, at places 2 to 5.
        item.insert(item.end(), {aEvent.id, std::string(kPhaseNames[static_cast<std::size_t>(aEvent.phase)]),
                                 aEvent.position.x, aEvent.position.y});
        break;
    case Kind::MouseButton:
        item.insert(item.end(), {aEvent.id, aEvent.down, aEvent.position.x, aEvent.position.y});
        break;
    case Kind::MouseMove:
        item.insert(item.end(), {aEvent.position.x, aEvent.position.y});
        break;
    case Kind::Key:
        item.insert(item.end(), {static_cast<int>(aEvent.key), aEvent.down});
        break;
    case Kind::ReleaseAll:
        break;
    case Kind::ScreenSize:
        item.insert(item.end(), {aEvent.width, aEvent.height});
        break;
    case Kind::Axis:
        item.insert(item.end(), {aEvent.axis, aEvent.value});
        break;
    case Kind::ClearAxis:
        item.push_back(aEvent.axis);
        break;
    }
    return item;
}

// Reads item[aIndex] of an event as T, or throws a Problem naming the event.
template <class T>
T Field(const json& aItem, std::size_t aIndex, const std::string& aWhere, const char* aWhat)
{
    if (aIndex >= aItem.size())
        throw Problem{aWhere + " lacks its " + aWhat};
    const json& value = aItem[aIndex];
    bool fits = false;
    // bool has to come first, because std::is_integral_v is true for it as well and the whole
    // number test would claim it. Nothing is converted between kinds: 1 is not taken for true, nor
    // 5.0 for a whole number, though a whole number does pass where a float is wanted.
    if constexpr (std::is_same_v<T, bool>)
        fits = value.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = value.is_string();
    else if constexpr (std::is_integral_v<T>)
        fits = value.is_number_integer();
    else
        fits = value.is_number() && std::isfinite(value.get<double>());
    if (!fits)
        throw Problem{aWhere + ": its " + aWhat + " is " + value.dump() + ", not a " +
                      (std::is_same_v<T, bool>          ? "true or false"
                       : std::is_same_v<T, std::string> ? "string"
                       : std::is_integral_v<T>          ? "whole number"
                                                        : "number")};
    return value.get<T>();
}

InputEvent EventFromJson(const json& aItem, const std::string& aWhere)
{
    // Makes sure that element 0 can be read as a string; the later elements are checked by Field
    // as each kind asks for them.
    if (!aItem.is_array() || aItem.empty() || !aItem[0].is_string())
        throw Problem{aWhere + " is not an event such as [\"touch\", 12, 5, \"began\", 207, 180]"};
    InputEvent event;
    const std::string kindName = aItem[0].get<std::string>();
    const int kind = IndexOf(kKindNames, kindName);
    if (kind < 0)
        throw Problem{aWhere + ": there is no event kind \"" + kindName + "\""};
    event.kind = static_cast<Kind>(kind);
    event.frame = Field<long>(aItem, 1, aWhere, "frame");
    if (event.frame < 0)
        throw Problem{aWhere + ": its frame is negative"};
    // Reads x at aAt and y right after it. In ["touch", 12, 5, "began", 207, 180] the call with 4
    // gives (207, 180); a mouse move has no id or state before its position and starts at 2.
    auto position = [&](std::size_t aAt)
    {
        event.position =
            Vector2(Field<float>(aItem, aAt, aWhere, "x"), Field<float>(aItem, aAt + 1, aWhere, "y"));
    };
    switch (event.kind)
    {
    case Kind::Touch:
    {
        event.id = Field<int>(aItem, 2, aWhere, "finger");
        const std::string phase = Field<std::string>(aItem, 3, aWhere, "phase");
        const int index = IndexOf(kPhaseNames, phase);
        if (index < 0)
            throw Problem{aWhere + ": there is no touch phase \"" + phase + "\""};
        event.phase = static_cast<TouchPhase>(index);
        position(4);
        break;
    }
    case Kind::MouseButton:
        event.id = Field<int>(aItem, 2, aWhere, "button");
        event.down = Field<bool>(aItem, 3, aWhere, "down");
        position(4);
        break;
    case Kind::MouseMove:
        position(2);
        break;
    case Kind::Key:
    {
        const int key = Field<int>(aItem, 2, aWhere, "key");
        // Both bounds are shut out: None is no key and Count is only the number past the last one.
        if (key <= static_cast<int>(KeyCode::None) || key >= static_cast<int>(KeyCode::Count))
            throw Problem{aWhere + ": there is no key " + std::to_string(key)};
        event.key = static_cast<KeyCode>(key);
        event.down = Field<bool>(aItem, 3, aWhere, "down");
        break;
    }
    case Kind::ReleaseAll:
        break;
    case Kind::ScreenSize:
        event.width = Field<int>(aItem, 2, aWhere, "width");
        event.height = Field<int>(aItem, 3, aWhere, "height");
        if (event.width <= 0 || event.height <= 0)
            throw Problem{aWhere + ": a screen size must be positive"};
        break;
    case Kind::Axis:
        event.axis = Field<std::string>(aItem, 2, aWhere, "axis");
        event.value = Field<float>(aItem, 3, aWhere, "value");
        break;
    case Kind::ClearAxis:
        event.axis = Field<std::string>(aItem, 2, aWhere, "axis");
        break;
    }
    return event;
}

// Finds a field of the top object and tests it with the json method passed in, such as
// &json::is_string. The result refers into aRoot, which must outlive it.
const json& Member(const json& aRoot, const char* aKey, bool (json::*aIs)() const, const char* aKind)
{
    const auto it = aRoot.find(aKey);
    if (it == aRoot.end())
        throw Problem{std::string("it has no \"") + aKey + "\""};
    if (!((*it).*aIs)())
        throw Problem{std::string("\"") + aKey + "\" is " + it->dump() + ", not " + aKind};
    return *it;
}
} // namespace

bool SessionRecording::Save(const std::string& aPath, std::string& aError) const
{
    // Starts as an object, and the event list below as an array, because a default json is null: a
    // run with an empty save record or without events would then fail the kind checks in Load.
    json prefs = json::object();
    // No structured binding here: the browser build's clang 14 cannot capture one in a lambda.
    for (const auto& entry : startRecord)
        std::visit([&](const auto& aValue) { prefs[entry.first] = aValue; }, entry.second);
    json list = json::array();
    for (const InputEvent& event : events)
        list.push_back(EventToJson(event));
    const json root = {{"version", FormatVersion}, {"seed", seed},   {"frameTime", frameTime},
                       {"frames", frames},         {"level", level}, {"levelNumber", levelNumber},
                       {"startRecord", prefs},     {"events", list}};
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    if (out)
        out << root.dump() << "\n";
    // Also reached when the file did not open, since the write above is skipped then.
    if (!out)
    {
        aError = "can't write the recording \"" + aPath + "\"";
        return false;
    }
    return true;
}

std::optional<SessionRecording> SessionRecording::Load(const std::string& aPath, std::string& aError)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        aError = "the recording \"" + aPath + "\" can't be opened (missing or unreadable)";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // tested next.
    const json root = json::parse(text.str(), nullptr, false);
    if (root.is_discarded())
    {
        aError = "the recording \"" + aPath + "\" is not JSON";
        return std::nullopt;
    }
    try
    {
        if (!root.is_object())
            throw Problem{"it is not a JSON object"};
        SessionRecording recording;
        // The version is tested before the other fields, so a recording in another format is
        // reported as that and not as a missing field.
        const json& version = Member(root, "version", &json::is_number_integer, "a whole number");
        if (version.get<int>() != FormatVersion)
            throw Problem{"its version is " + version.dump() + "; this game reads version " +
                          std::to_string(FormatVersion)};
        const json& seed = Member(root, "seed", &json::is_number_unsigned, "a whole number from 0");
        // Compared at 64 bits before narrowing; otherwise 4294967296 would quietly become seed 0.
        if (seed.get<std::uint64_t>() > UINT32_MAX)
            throw Problem{"its seed " + seed.dump() + " is past 4294967295"};
        recording.seed = seed.get<std::uint32_t>();
        recording.frameTime = Member(root, "frameTime", &json::is_number, "a number").get<float>();
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        if (!(recording.frameTime >= 0.0001f && recording.frameTime <= 1.0f))
            throw Problem{"its frameTime must be 0.0001 to 1 seconds"};
        recording.frames =
            Member(root, "frames", &json::is_number_unsigned, "a whole number from 0").get<long>();
        recording.level = Member(root, "level", &json::is_string, "a string").get<std::string>();
        recording.levelNumber =
            Member(root, "levelNumber", &json::is_number_integer, "a whole number").get<int>();
        for (const auto& [key, value] : Member(root, "startRecord", &json::is_object, "an object").items())
        {
            // The way a number is written decides its type: 5 comes back as an int and 5.0 as a
            // float. A float that holds 5 is saved as 5.0, so it keeps its type. Booleans, null
            // and nested values are refused.
            if (value.is_number_integer())
                recording.startRecord[key] = value.get<int>();
            else if (value.is_number_float())
                recording.startRecord[key] = value.get<float>();
            else if (value.is_string())
                recording.startRecord[key] = value.get<std::string>();
            else
                throw Problem{"startRecord." + key + " is " + value.dump() + ", not a number or a string"};
        }
        const json& events = Member(root, "events", &json::is_array, "a list");
        long previous = 0;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            const std::string where = "events[" + std::to_string(i) + "]";
            InputEvent event = EventFromJson(events[i], where);
            // Frames may repeat but not go back: 3, 3, 7 passes, while 3, 2 is refused at the
            // second event. The list can so be played from front to back.
            if (event.frame < previous)
                throw Problem{where + " is in frame " + std::to_string(event.frame) +
                              ", before the one ahead of it (" + std::to_string(previous) + ")"};
            previous = event.frame;
            recording.events.push_back(std::move(event));
        }
        return recording;
    }
    catch (const Problem& problem)
    {
        aError = "the recording \"" + aPath + "\" does not read: " + problem.text;
    }
    catch (const json::exception& error)
    {
        // Covers what the json library throws itself while a value is being read.
        aError = "the recording \"" + aPath + "\" does not read: " + error.what();
    }
    return std::nullopt;
}
} // namespace Platform
