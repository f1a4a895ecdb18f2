/*
 * Matches one command-line argument against the desktop options and stores the result in a
 * DesktopOptions. The argument's text picks a branch; switches set a flag at once, while the
 * others first fetch the next argument through a shared lambda and then check it. Each failing
 * branch fills the error text before returning Error.
 */
#include "engine/backend/sdl/DesktopOptions.h"

#include <cstring>
#include <string_view>

#include "engine/math/ParseWhole.h"

namespace hv {

namespace {

// "1280x720": both sides positive and within what any display offers.
bool parseResolution(std::string_view s, int& w, int& h) {
    // Splits at the first x of either case: "1280x720" gives position 4, so "1280" becomes the
    // width and "720" the height.
    size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    if (!parseWhole(s.substr(0, x), w) || !parseWhole(s.substr(x + 1), h)) return false;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

OptionResult parseDesktopOption(int argc, const char* const* argv, int& i, DesktopOptions& out,
                                std::string& error) {
    std::string_view arg = argv[i];
    // Moves i only when a next argument exists, so after a missing value i still points at the
    // option itself. On success i rests on the value, the last argument used.
    auto value = [&](std::string_view& v) {
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        v = argv[++i];
        return true;
    };
    std::string_view v;
    if (arg == "--fullscreen") {
        out.fullscreen = true;
    } else if (arg == "--touch") {
        out.touch = true;
    } else if (arg == "--debug") {
        out.debug = true;
    } else if (arg == "--resolution") {
        if (!value(v)) return OptionResult::Error;
        if (!parseResolution(v, out.width, out.height)) {
            error = "--resolution expects WIDTHxHEIGHT (64..16384), got '" + std::string(v) + "'";
            return OptionResult::Error;
        }
    } else if (arg == "--vsync") {
        if (!value(v)) return OptionResult::Error;
        if (v == "on") {
            out.vsync = true;
        } else if (v == "off") {
            out.vsync = false;
        } else {
            error = "--vsync expects on or off, got '" + std::string(v) + "'";
            return OptionResult::Error;
        }
    } else if (arg == "--screenshot") {
        if (!value(v)) return OptionResult::Error;
        // An empty argument still counts as present for value(), but an empty path means no
        // capture, so it is refused here.
        if (v.empty()) {
            error = "--screenshot needs a file name";
            return OptionResult::Error;
        }
        out.screenshotPath = std::string(v);
    } else if (arg == "--frames") {
        if (!value(v)) return OptionResult::Error;
        if (!parseWhole(v, out.frames) || out.frames < 1) {
            error = "--frames expects a positive count, got '" + std::string(v) + "'";
            return OptionResult::Error;
        }
    } else {
        // Reached with i, out and error untouched, so the caller can offer the same argument to
        // another parser.
        return OptionResult::NotMine;
    }
    return OptionResult::Consumed;
}

}  // namespace hv
