/*
 * Turns a mission record into one JSON object whose keys come out in the fixed order of the calls
 * in toJson(). A member that has no field() call there is missing from the text, so a new member
 * of OneMission needs its own line.
 */
#include "game/missions/OneMission.h"

#include "game/core/Config.h"
#include "game/core/JsonText.h"

namespace game {

// The literal defaults of the record must name the same values as the Config constants.
static_assert(OneMission{}.Type == 0 && Config::typeFreeFlight == 0);
// Both checks run at compile time, so OneMission has to stay constructible in a constant
// expression.
static_assert(OneMission{}.TypeSB == 0 && Config::typeSBNone == 0);

std::string toJson(const OneMission& m) {
    std::string out = "{";
    // The value is appended as it is, so strings must go through json::quote first. A length above
    // 1 means something follows the opening brace: Id is written without a comma, and strType and
    // the later fields get one in front.
    auto field = [&out](const char* name, const std::string& value) {
        if (out.size() > 1) out += ',';
        out += json::quote(name);
        out += ':';
        out += value;
    };
    field("Id", json::number(m.Id));
    field("strType", json::quote(m.strType));
    field("Type", json::number(m.Type));
    field("HasSB", json::boolean(m.HasSB));
    field("TypeSB", json::number(m.TypeSB));
    field("star3", json::number(m.star3));
    field("star2", json::number(m.star2));
    field("starmsg", json::quote(m.starmsg));
    field("starunite", json::quote(m.starunite));
    field("starsigne3", json::quote(m.starsigne3));
    field("starsigne2", json::quote(m.starsigne2));
    field("introCam1", json::quote(m.introCam1));
    field("introCam2", json::quote(m.introCam2));
    field("introCam3", json::quote(m.introCam3));
    field("opt1", json::number(m.opt1));
    field("opt2", json::number(m.opt2));
    field("opt3", json::number(m.opt3));
    field("line1", json::quote(m.line1));
    field("line2", json::quote(m.line2));
    field("isGyrophare", json::boolean(m.isGyrophare));
    field("keepTraffic", json::boolean(m.keepTraffic));
    return out + "}";
}

}  // namespace game
