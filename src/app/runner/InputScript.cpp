/*
 * Turns a text of timed device events into a queue ordered by time and plays it into the engine's
 * raw input state as simulated time advances. Events come from a script through load and parse, or
 * one at a time from code, and each of these ways ends by sorting the part of the queue that is
 * still waiting. The replay moves an index forward through the queue, so an event takes effect
 * once. Key presses are kept in a second list until the following replay call lets them go.
 */
#include "app/runner/InputScript.h"

#include <algorithm>
#include <sstream>

#include "app/runner/Quoted.h"
#include "engine/prefs/PrefsFile.h"

namespace hv::sim {

// The two stages give different messages: a file that cannot be read is reported as such, while a
// fault in its text gets the path put before parse's own "line N" message.
bool InputScript::load(const std::string& path, std::string& error) {
    std::string text, why;
    switch (prefs::readWholeFile(path, kMaxBytes, text, why)) {
        case prefs::ReadResult::Ok:
            break;
        case prefs::ReadResult::Missing:
            error = "cannot read input script " + quoteToken(path) + ": no such file";
            return false;
        case prefs::ReadResult::Failed:
            error = "cannot read input script " + quoteToken(path) + ": " + why;
            return false;
    }
    if (!parse(text, why)) {
        error = quoteToken(path) + ": " + why;
        return false;
    }
    return true;
}

namespace {
bool readFloat(std::istringstream& in, float& v) {
    return static_cast<bool>(in >> v);
}
}  // namespace

// New events are added to those already queued, so scripts and single events can be combined.
// Reading stops at the first bad line.
bool InputScript::parse(std::string_view text, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        // The length is tested before the comment is cut off, so a long comment counts towards the
        // limit too.
        if (line.size() > kMaxLineBytes) {
            error = "line " + std::to_string(n) + ": longer than " + std::to_string(kMaxLineBytes) +
                    " bytes";
            return false;
        }
        // A comment may follow an event: "1.5 tilt 0.2 # lean" leaves "1.5 tilt 0.2".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        Event e{};
        std::string kind;
        // With no time to read, a line that is blank or held just a comment is skipped. The '\r'
        // in the set lets empty lines of files with CRLF line ends pass as blank; other text is an
        // error.
        if (!(in >> e.at)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(n) + ": expected a time in seconds";
            return false;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        };
        if (e.at < 0) return fail("negative time");
        in >> kind;
        if (kind == "key") {
            std::string name, action;
            in >> name >> action;
            auto key = keyFromName(name);
            if (!key) return fail("unknown key " + quoteToken(name));
            e.key = *key;
            if (action == "down")
                e.kind = Kind::KeyDown;
            else if (action == "up")
                e.kind = Kind::KeyUp;
            else if (action == "press")
                e.kind = Kind::KeyPress;
            else
                return fail("key action must be down, up or press");
        } else if (kind == "axis") {
            // Read as text first, because the word "release" may stand where the number goes.
            std::string value;
            in >> e.axis >> value;
            if (e.axis != "Horizontal" && e.axis != "Vertical")
                return fail("unknown axis " + quoteToken(e.axis));
            if (value == "release") {
                e.kind = Kind::AxisRelease;
            } else {
                std::istringstream vs(value);
                if (!(vs >> e.value)) return fail("axis value must be a number or release");
                e.kind = Kind::Axis;
            }
        } else if (kind == "mouse") {
            e.kind = Kind::Mouse;
            if (!readFloat(in, e.point.x) || !readFloat(in, e.point.y))
                return fail("mouse wants x y");
            std::string action;
            // The action is optional. Without it the button keeps its default of -1, and apply
            // moves the pointer but leaves the buttons alone. "down" or "up" with no number after
            // it means button 0.
            if (in >> action) {
                if (action != "down" && action != "up")
                    return fail("mouse action must be down or up");
                e.down = action == "down";
                e.button = 0;
                int b;
                if (in >> b) {
                    if (b < 0 || b > 2) return fail("mouse button must be 0, 1 or 2");
                    e.button = b;
                }
            }
        } else if (kind == "touch") {
            e.kind = Kind::Touch;
            std::string action;
            if (!(in >> e.finger >> action)) return fail("touch wants finger and action");
            if (action == "down")
                e.touchAction = 0;
            else if (action == "move")
                e.touchAction = 1;
            else if (action == "up")
                e.touchAction = 2;
            else if (action == "cancel")
                e.touchAction = 3;
            else
                return fail("touch action must be down, move, up or cancel");
            // The position is required for "up" and "cancel" as well, although apply does not use
            // it for them.
            if (!readFloat(in, e.point.x) || !readFloat(in, e.point.y))
                return fail("touch wants x y");
        } else if (kind == "tilt") {
            e.kind = Kind::Tilt;
            if (!readFloat(in, e.tilt.x)) return fail("tilt wants x");
            // Once a read fails the stream stays failed, so a missing y makes z take its default
            // too: "tilt 0.3" gives (0.3, 0, -1).
            if (!readFloat(in, e.tilt.y)) e.tilt.y = 0;
            if (!readFloat(in, e.tilt.z)) e.tilt.z = -1;
        } else {
            return fail("unknown event " + quoteToken(kind));
        }
        events_.push_back(std::move(e));
    }
    sort();
    return true;
}

// Has the same effect as a "press" line in a script: down when due, released by the following
// apply.
void InputScript::addKeyPress(Key key, float at) {
    Event e{};
    e.at = at;
    e.kind = Kind::KeyPress;
    e.key = key;
    events_.push_back(e);
    sort();
}

// Due at time 0, so the next apply passes it on. Added after a script was parsed, it comes behind
// the script's own events at time 0, and its value is then the last one given for that axis. The
// name is not checked here.
void InputScript::addAxisHold(const std::string& axis, float value) {
    Event e{};
    e.at = 0;
    e.kind = Kind::Axis;
    e.axis = axis;
    e.value = value;
    events_.push_back(e);
    sort();
}

// Starts at next_ so that events already applied keep their place and are not played again. The
// sort must be stable: with a finger's "down" and "up" both at 1 s, swapped events would leave the
// finger on the screen.
void InputScript::sort() {
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
}

// Call it once per frame with a time that does not go back. All due events are applied in one
// call, so with frames of 0.1 s a key "down" at 1.02 and "up" at 1.05 both land at 1.1 and the key
// ends up not held; a "press" stays down until the next call.
void InputScript::apply(float now, Input& input) {
    RawInput& raw = input.raw();
    // Releases come before the new events, so a key pressed again in this very call ends up down.
    for (Key k : releases_)
        raw.keys[static_cast<size_t>(k)] = false;
    releases_.clear();
    // A small tolerance: a press at 2 s fires in the frame that reaches 2 s despite float drift.
    while (next_ < events_.size() && events_[next_].at <= now + 1e-4f) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Kind::KeyDown:
                raw.keys[static_cast<size_t>(e.key)] = true;
                break;
            case Kind::KeyUp:
                raw.keys[static_cast<size_t>(e.key)] = false;
                break;
            case Kind::KeyPress:
                raw.keys[static_cast<size_t>(e.key)] = true;
                releases_.push_back(e.key);
                break;
            case Kind::Axis:
                input.holdAxis(e.axis, e.value);
                break;
            case Kind::AxisRelease:
                // A release goes through the same call as a hold, with NaN in place of a value.
                input.holdAxis(e.axis, std::nanf(""));
                break;
            case Kind::Mouse:
                raw.mousePosition = e.point;
                if (e.button >= 0) raw.mouseButtons[static_cast<size_t>(e.button)] = e.down;
                break;
            case Kind::Touch: {
                auto it = std::find_if(raw.fingers.begin(), raw.fingers.end(),
                                       [&](const RawInput::Finger& f) { return f.id == e.finger; });
                // "up" takes the finger out of the list, while "cancel" keeps it there with a
                // mark. "down" and "move" are treated alike: an unknown finger is added, a known
                // one gets the new position.
                if (e.touchAction == 2) {
                    if (it != raw.fingers.end()) raw.fingers.erase(it);
                } else if (e.touchAction == 3) {
                    if (it != raw.fingers.end()) it->canceled = true;
                } else if (it == raw.fingers.end()) {
                    raw.fingers.push_back({e.finger, e.point, false});
                } else {
                    it->position = e.point;
                }
                break;
            }
            case Kind::Tilt:
                raw.acceleration = e.tilt;
                break;
        }
    }
}

}  // namespace hv::sim
