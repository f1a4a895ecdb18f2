#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace hv::sim {

/// A timed script of device events for headless runs. One event per line, `#` starts a comment:
///   <seconds> key <Name> down|up|press     press = down now, up one frame later
///   <seconds> axis <Horizontal|Vertical> <value>|release
///   <seconds> mouse <x> <y> [down|up [button]]   pixels, origin bottom-left
///   <seconds> touch <finger> down|move|up|cancel <x> <y>
///   <seconds> tilt <x> [<y> <z>]           acceleration in g
class InputScript {
public:
    /// Largest script file read, and longest line parsed.
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr size_t kMaxLineBytes = 4096;

    /// Reads and parses the script file at `path`: a regular file only (never a folder, FIFO or
    /// device, which would hang or never end), at most kMaxBytes. False with a one-line error.
    bool load(const std::string& path, std::string& error);
    /// Parses the text; on error returns false with "line N: why" in `error`.
    bool parse(std::string_view text, std::string& error);
    void addKeyPress(Key key, float at);
    void addAxisHold(const std::string& axis, float value);

    /// Applies every event due by `now` (simulated seconds) to the input model.
    void apply(float now, Input& input);
    bool finished() const { return next_ >= events_.size() && releases_.empty(); }

private:
    enum class Kind { KeyDown, KeyUp, KeyPress, Axis, AxisRelease, Mouse, Touch, Tilt };
    struct Event {
        float at;
        Kind kind;
        Key key = Key::None;
        std::string axis;
        float value = 0;
        Vector2 point;
        int button = -1;  // mouse: -1 move only
        bool down = false;
        int finger = 0;
        int touchAction = 0;  // 0 down, 1 move, 2 up, 3 cancel
        Vector3 tilt;
    };
    void sort();
    std::vector<Event> events_;
    std::vector<Key> releases_;  // presses to release on the next apply
    size_t next_ = 0;
};

}  // namespace hv::sim
