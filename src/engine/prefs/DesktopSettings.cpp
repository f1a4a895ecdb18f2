/*
 * Converts the desktop settings to and from lines of key=value text, and loads and saves them as
 * one file. load hands the file's text to decode, and save writes what encode returns. decode
 * fills a copy and assigns it only after the last line has passed, so a bad line leaves the target
 * untouched; load then resets it to defaults. defaultPath only builds a name from the environment.
 */
#include "engine/prefs/DesktopSettings.h"

#include <cstdlib>
#include <string_view>

#include "engine/math/ParseWhole.h"
#include "engine/prefs/PrefsFile.h"

namespace hv {

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr std::string_view kBindPrefix = "bind.";

bool parseBool(std::string_view s, bool& out) {
    // The comma expression assigns first and then returns true. Matching is case-sensitive, so
    // "True" is refused, and out keeps its value on refusal.
    if (s == "1" || s == "on" || s == "true") return out = true, true;
    if (s == "0" || s == "off" || s == "false") return out = false, true;
    return false;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Dropping a trailing '\r' lets files with Windows line ends parse.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string DesktopSettings::encode() const {
    std::string text = "# Display and controls of the desktop game; written by the game.\n";
    text += "fullscreen=" + std::string(fullscreen ? "1" : "0") + "\n";
    text += "resolution=" + std::to_string(width) + "x" + std::to_string(height) + "\n";
    text += "vsync=" + std::string(vsync ? "1" : "0") + "\n";
    text += "frame-cap=" + std::to_string(frameCap) + "\n";
    text += "rumble=" + std::string(rumble ? "1" : "0") + "\n";
    // Nothing is escaped here. An action must hold no '=' or line break to read back the same,
    // while the keys may contain '=' because decode splits at the first one.
    for (const auto& [action, keys] : bindings)
        text += std::string(kBindPrefix) + action + "=" + keys + "\n";
    return text;
}

bool DesktopSettings::decode(const std::string& text, DesktopSettings& out, std::string& error) {
    // Starting from the caller's values is what lets absent keys keep them. Bindings are the
    // exception: the list is emptied, so text without bind lines leaves none.
    DesktopSettings next = out;
    next.bindings.clear();
    std::string_view rest = text;
    int lineNo = 0;
    while (!rest.empty()) {
        // A last line without a line break gives npos, for which substr takes all that is left;
        // rest then becomes empty and ends the loop.
        const size_t nl = rest.find('\n');
        const std::string_view line = trim(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // what a text editor shows.
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        // Returns false itself, so a caller can set the message and leave in one statement.
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (eq == std::string_view::npos) return bad("not key=value");
        const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "fullscreen") {
            if (!parseBool(value, next.fullscreen)) return bad("fullscreen takes 0 or 1");
        } else if (key == "vsync") {
            if (!parseBool(value, next.vsync)) return bad("vsync takes 0 or 1");
        } else if (key == "rumble") {
            if (!parseBool(value, next.rumble)) return bad("rumble takes 0 or 1");
        } else if (key == "frame-cap") {
            if (!parseWhole(value, next.frameCap) || next.frameCap < 0 || next.frameCap > 1000)
                return bad("frame-cap takes 0..1000");
        } else if (key == "resolution") {
            // For "1280x720" the split is at index 4, giving "1280" and "720". A failure may leave
            // one side already changed in next, which does not matter because that copy is
            // dropped. Either side may be at most 16384.
            const size_t x = value.find('x');
            if (x == std::string_view::npos || !parseWhole(value.substr(0, x), next.width) ||
                !parseWhole(value.substr(x + 1), next.height) || next.width < 320 ||
                next.height < 240 || next.width > 16384 || next.height > 16384)
                return bad("resolution takes WIDTHxHEIGHT, at least 320x240");
        } else if (key.substr(0, kBindPrefix.size()) == kBindPrefix) {
            // "bind.throttle=Up,W" is stored as "throttle" with "Up,W". Entries keep the order of
            // the file, and a repeated action is added again instead of replacing the first,
            // unlike the other keys, where the last line wins.
            next.bindings.emplace_back(std::string(key.substr(kBindPrefix.size())),
                                       std::string(value));
        }
        // Unknown keys are a newer game's; they are kept out, not refused.
    }
    out = std::move(next);
    return true;
}

DesktopSettings::LoadResult DesktopSettings::load(const std::string& path, DesktopSettings& out,
                                                  std::string& error) {
    std::string text;
    switch (prefs::readWholeFile(path, kMaxFileBytes, text, error)) {
        // A missing file and a failed read both return with out just as the caller passed it.
        case prefs::ReadResult::Missing:
            return LoadResult::Missing;
        case prefs::ReadResult::Failed:
            return LoadResult::Corrupt;
        case prefs::ReadResult::Ok:
            break;
    }
    if (!decode(text, out, error)) {
        // decode left out unchanged, so this reset is what replaces the caller's values with
        // defaults after a bad line.
        out = DesktopSettings{};
        return LoadResult::Corrupt;
    }
    return LoadResult::Loaded;
}

bool DesktopSettings::save(const std::string& path, std::string& error) const {
    return prefs::writeFileAtomically(path, encode(), error);
}

std::string DesktopSettings::defaultPath(const std::string& app) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Only an absolute XDG_CONFIG_HOME counts. With "/cfg" and app "game" the result is
    // "/cfg/game/settings.ini"; without it or HOME the path is relative to the working directory.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".";
    }
    return base + "/" + app + "/settings.ini";
}

}  // namespace hv
