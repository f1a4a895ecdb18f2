/*
 * Turns text key and value pairs into typed ad settings. The key picks the member, the value is
 * checked or split by the helpers here, and the member is written once the value has passed, so a
 * refused setting leaves the old one standing and puts the reason in `error`.
 */
#include "platform/ads/AdSettings.h"

#include <cctype>

#include "engine/math/ParseWhole.h"

namespace ads {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes of non-ASCII text can be.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parseSwitch(const std::string& value, bool& out) {
    std::string v = lower(value);
    if (v == "1" || v == "on" || v == "true" || v == "yes") {
        out = true;
        return true;
    }
    if (v == "0" || v == "off" || v == "false" || v == "no") {
        out = false;
        return true;
    }
    return false;
}

std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        // At the last element `comma` is npos, so the count is huge and substr stops at the end of
        // the string. "1,,2" gives "1", "", "2"; an empty value gives one empty element.
        out.push_back(value.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

std::string AdSettings::defaultNotice() {
    return "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
           "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
}

bool AdSettings::apply(const std::string& key, const std::string& value, std::string& error) {
    bool* sw = key == "301"   ? &switch301
               : key == "302" ? &switch302
               : key == "310" ? &switch310
                              : nullptr;
    if (sw) {
        bool v = false;
        if (!parseSwitch(value, v)) {
            error = "ads switch " + key + " takes 1 or 0 (on/off), not '" + value + "'";
            return false;
        }
        *sw = v;
        return true;
    }
    if (key == "400" || key == "902") {
        states[key] = splitList(value);
        return true;
    }
    if (key == "notice") {
        notice = value;
        return true;
    }
    if (key == "video") {
        float s = 0;
        if (!hv::parseWhole(value, s) || s <= 0 || s > 60) {
            error = "ads video takes a length in seconds above 0 and up to 60, not '" + value + "'";
            return false;
        }
        videoSeconds = s;
        return true;
    }
    error = "unknown ads setting '" + key + "' (known: 301, 302, 310, 400, 902, notice, video)";
    return false;
}

}  // namespace ads
