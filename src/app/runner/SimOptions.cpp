/*
 * Turns the headless runner's arguments into one options value, or into a one-line error. The list
 * is walked once from left to right, and an option that needs a value takes the argument after it.
 * Numbers, axis names and key names are checked on the spot, while settings meant for the content
 * are passed along as unchecked key and value pairs. The first error ends the parse with an empty
 * result, so a caller does not see half-filled options.
 */
#include "app/runner/SimOptions.h"

#include "app/runner/Quoted.h"
#include "engine/input/Keys.h"
#include "engine/math/ParseWhole.h"

namespace hv::sim {

namespace {

// Splits at the first 'x', so "1280x720" gives 1280 and 720. Both sides must lie between 1 and
// 16384. The outputs may have been written even when the result is false.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

const char* simUsage() {
    return "usage: halvorine-sim [--scene NAME] [--frames N] [--dt S] [--seed N] [--prefs FILE]\n"
           "                     [--screen WxH] [--dpi N] [--touch] [--input FILE]\n"
           "                     [--axis NAME=VALUE]...\n"
           "                     [--press KEY@SECONDS]... [--find NAME]... [--report FILE|-]\n"
           "                     [--debug] [--ads KEY=VALUE]... [--autoplay mission:N]\n"
           "                     [--traffic N] [--generate-map DATAFOLDER]\n"
           "                     [--viewpoint NAME] [--hour H] [--audio-wav FILE]\n"
           "                     [--help] [--version]\n";
}

// Reading starts at index 0, so the list must not contain the program's name. When an option is
// repeated, the last single value wins, but the list options (--axis, --press, --find and those
// kept in extra) gather all their values in order.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    SimOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not read again as an option. It is taken
        // as it stands, even with leading dashes, which lets "-" through as a report path.
        auto next = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--debug") {
            o.extra.emplace_back("debug", "1");
        } else if (a == "--scene") {
            if (!next(v)) return std::nullopt;
            // The comma operator assigns the message first and then yields the empty result; the
            // other one-line error returns work the same way.
            if (v.empty()) return error = "--scene needs a name", std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            if (!next(v)) return std::nullopt;
            if (!parseWhole(v, o.frames) || o.frames < 0)
                return error = "--frames wants a count >= 0, got " + quoteToken(v), std::nullopt;
        } else if (a == "--dt") {
            if (!next(v)) return std::nullopt;
            // The step must be above 0, while exactly 1 second is still allowed.
            if (!parseWhole(v, o.dt) || o.dt <= 0 || o.dt > 1)
                return error = "--dt wants seconds in (0, 1], got " + quoteToken(v), std::nullopt;
        } else if (a == "--seed") {
            if (!next(v)) return std::nullopt;
            if (!parseWhole(v, o.seed))
                return error = "--seed wants a number, got " + quoteToken(v), std::nullopt;
        } else if (a == "--prefs") {
            if (!next(v)) return std::nullopt;
            o.prefsPath = v;
        } else if (a == "--screen") {
            if (!next(v)) return std::nullopt;
            if (!parseSize(v, o.screenWidth, o.screenHeight))
                return error = "--screen wants WxH, got " + quoteToken(v), std::nullopt;
        } else if (a == "--dpi") {
            if (!next(v)) return std::nullopt;
            if (!parseWhole(v, o.dpi) || o.dpi <= 0)
                return error = "--dpi wants a positive number, got " + quoteToken(v), std::nullopt;
        } else if (a == "--input") {
            if (!next(v)) return std::nullopt;
            o.inputFile = v;
        } else if (a == "--axis") {
            if (!next(v)) return std::nullopt;
            auto eq = v.find('=');
            float value = 0;
            // The test for a missing '=' must come first: npos + 1 wraps to 0, so a bare "5" would
            // otherwise be read whole as the value 5. "Vertical=-0.5" splits into the name and
            // -0.5.
            if (eq == std::string::npos || !parseWhole(v.substr(eq + 1), value))
                return error = "--axis wants NAME=VALUE, got " + quoteToken(v), std::nullopt;
            std::string name = v.substr(0, eq);
            if (name != "Horizontal" && name != "Vertical")
                return error = "--axis: unknown axis " + quoteToken(name), std::nullopt;
            o.heldAxes.emplace_back(name, value);
        } else if (a == "--press") {
            if (!next(v)) return std::nullopt;
            auto at = v.find('@');
            float t = 0;
            if (at == std::string::npos || !parseWhole(v.substr(at + 1), t) || t < 0)
                return error = "--press wants KEY@SECONDS, got " + quoteToken(v), std::nullopt;
            // The lookup here just rejects unknown names early. What gets stored is the name as
            // text, not the key found.
            if (!keyFromName(v.substr(0, at)))
                return error = "--press: unknown key " + quoteToken(v.substr(0, at)), std::nullopt;
            o.keyPresses.emplace_back(v.substr(0, at), t);
        } else if (a == "--find") {
            if (!next(v)) return std::nullopt;
            o.finds.push_back(v);
        } else if (a == "--report") {
            if (!next(v)) return std::nullopt;
            o.reportPath = v;
        } else if (a == "--audio-wav") {
            if (!next(v)) return std::nullopt;
            if (v.empty()) return error = "--audio-wav needs a file name", std::nullopt;
            o.audioWav = v;
        } else if (a == "--ads" || a == "--autoplay" || a == "--generate-map" ||
                   a == "--viewpoint" || a == "--hour" || a == "--traffic") {
            if (!next(v)) return std::nullopt;
            // The leading dashes are dropped and the value is kept as text: "--hour 18" becomes
            // the pair "hour" and "18". For --ads the whole KEY=VALUE text is the value; it is not
            // split here.
            o.extra.emplace_back(a.substr(2), v);
        } else {
            error = "unknown option " + quoteToken(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace hv::sim
