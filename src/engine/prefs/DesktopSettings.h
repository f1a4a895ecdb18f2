#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hv {

/// How the player wants the game shown and played on a desktop: kept in a small text file of
/// its own beside the other settings of the desktop ($XDG_CONFIG_HOME), not in the game's
/// preference store, and written atomically like it.
struct DesktopSettings {
    bool fullscreen = false;  ///< desktop fullscreen
    int width = 1280;         ///< windowed size in pixels
    int height = 720;
    bool vsync = true;
    int frameCap = 0;  ///< frames per second at most; 0 follows vsync or the game's own target
    bool rumble = true;
    /// Key bindings by action name ("throttle" -> "Up,W"), as the input's bindings write them.
    std::vector<std::pair<std::string, std::string>> bindings;

    bool operator==(const DesktopSettings&) const = default;

    /// The file's text.
    std::string encode() const;
    /// Reads `text` into `out` (keys it does not name keep `out`'s values). False with a
    /// one-line `error` on a line that is not `key=value` or a value out of range; `out` is then
    /// left as it was.
    static bool decode(const std::string& text, DesktopSettings& out, std::string& error);

    enum class LoadResult { Loaded, Missing, Corrupt };
    /// Loads `path` into `out`. A missing file leaves the defaults; an unreadable or corrupt one
    /// too, with `error` saying why (the file is left for the player to look at).
    static LoadResult load(const std::string& path, DesktopSettings& out, std::string& error);
    /// Writes `path` atomically, creating its folder; false with `error` on failure.
    bool save(const std::string& path, std::string& error) const;

    /// `$XDG_CONFIG_HOME/<app>/settings.ini`, else `~/.config/<app>/settings.ini`.
    static std::string defaultPath(const std::string& app);
};

}  // namespace hv
