#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hv {

/// The engine log: lines kept in memory (the headless report shows them) and echoed to stderr
/// when asked.
class Log {
public:
    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }
    /// The last lines are kept; older ones are dropped so a long run stays bounded.
    static constexpr size_t kMaxLines = 2000;

    /// Writes to the current engine's log (or stderr when no engine exists).
    static void info(std::string_view line);

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace hv
