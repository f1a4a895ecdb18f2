#pragma once

#include <string>

namespace game {

/// One mission of the catalogue: identity, type, star thresholds with their display texts, the
/// briefing of the loading screen, three type-specific options and two world switches.
/// Plain data; the rating itself is computed by each mission's controller.
struct OneMission {
    int Id = 1;
    std::string strType;
    int Type = 0;  // Config::typeFreeFlight; a literal so that Config.h can hold records
    bool HasSB = false;
    int TypeSB = 0;  // Config::typeSBNone
    float star3 = 0;
    float star2 = 0;
    std::string starmsg;
    std::string starunite;
    std::string starsigne3 = "<=";
    std::string starsigne2 = "<=";
    std::string introCam1;
    std::string introCam2;
    std::string introCam3;
    float opt1 = 0;
    float opt2 = 0;
    float opt3 = 0;
    std::string line1;
    std::string line2;
    bool isGyrophare = false;
    bool keepTraffic = false;

    bool operator==(const OneMission&) const = default;
};

/// The record as one JSON object, fields in declaration order (for reports and diagnostics).
std::string toJson(const OneMission& m);

}  // namespace game
