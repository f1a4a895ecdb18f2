/*
 * Turns one mission record into a single JSON object by appending name and value pairs to a string
 * in a fixed order. Two build-time checks tie the record's literal defaults to the Config
 * constants: each side is compared with 0 on its own, so changing either one stops the build.
 */
#include "game/core/OneMission.h"

#include "engine/core/Json.h"
#include "game/core/Config.h"

namespace game {

// The literal defaults of the record must name the same values as the Config constants.
static_assert(OneMission{}.Type == 0 && Config::typeFreeFlight == 0);
static_assert(OneMission{}.TypeSB == 0 && Config::typeSBNone == 0);

std::string toJson(const OneMission& m) {
    std::string out = "{";
    // The string starts as the lone opening brace, so a size above 1 means that a field is already
    // in it and a comma is due. The first field therefore gets none, whatever its value.
    auto field = [&out](const char* name, const std::string& value) {
        if (out.size() > 1) out += ',';
        out += hv::JsonWriter::quote(name);
        out += ':';
        out += value;
    };
    // The list is kept by hand: a field added to OneMission takes part in operator== by itself but
    // appears in the JSON only once it has a line here, at its place in the declaration order.
    field("Id", hv::JsonWriter::number(m.Id));
    field("strType", hv::JsonWriter::quote(m.strType));
    field("Type", hv::JsonWriter::number(m.Type));
    field("HasSB", hv::JsonWriter::boolean(m.HasSB));
    field("TypeSB", hv::JsonWriter::number(m.TypeSB));
    field("star3", hv::JsonWriter::number(m.star3));
    field("star2", hv::JsonWriter::number(m.star2));
    field("starmsg", hv::JsonWriter::quote(m.starmsg));
    field("starunite", hv::JsonWriter::quote(m.starunite));
    field("starsigne3", hv::JsonWriter::quote(m.starsigne3));
    field("starsigne2", hv::JsonWriter::quote(m.starsigne2));
    field("introCam1", hv::JsonWriter::quote(m.introCam1));
    field("introCam2", hv::JsonWriter::quote(m.introCam2));
    field("introCam3", hv::JsonWriter::quote(m.introCam3));
    field("opt1", hv::JsonWriter::number(m.opt1));
    field("opt2", hv::JsonWriter::number(m.opt2));
    field("opt3", hv::JsonWriter::number(m.opt3));
    field("line1", hv::JsonWriter::quote(m.line1));
    field("line2", hv::JsonWriter::quote(m.line2));
    field("isGyrophare", hv::JsonWriter::boolean(m.isGyrophare));
    field("keepTraffic", hv::JsonWriter::boolean(m.keepTraffic));
    return out + "}";
}

}  // namespace game
