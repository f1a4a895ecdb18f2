/*
 * Resets and dumps the static fields by expanding GAME_CONFIG_FIELDS with a different macro for
 * each job. In describe() the field's type selects the toJsonValue overload that writes it, so a
 * field of a new type may need an overload here too. Both functions follow the list in declaration
 * order and name no field themselves.
 */
#include "game/core/Config.h"

#include "engine/core/Engine.h"
#include "engine/core/Json.h"

namespace game {

namespace {

std::string toJsonValue(bool v) {
    return hv::JsonWriter::boolean(v);
}
std::string toJsonValue(int v) {
    return hv::JsonWriter::number(v);
}
std::string toJsonValue(RunStateField v) {
    return hv::JsonWriter::number(static_cast<int>(v));
}
std::string toJsonValue(float v) {
    return hv::JsonWriter::number(v);
}
std::string toJsonValue(const std::string& v) {
    return hv::JsonWriter::quote(v);
}

std::string toJsonValue(const hv::Color& c) {
    return "{\"r\":" + hv::JsonWriter::number(c.r) + ",\"g\":" + hv::JsonWriter::number(c.g) +
           ",\"b\":" + hv::JsonWriter::number(c.b) + ",\"a\":" + hv::JsonWriter::number(c.a) + "}";
}

std::string toJsonValue(const std::optional<OneMission>& m) {
    return m ? toJson(*m) : "null";
}

std::string toJsonValue(const std::vector<OneMission>& missions) {
    std::string out = "[";
    for (size_t i = 0; i < missions.size(); ++i) {
        // Only Ids are listed, so records 3 and 7 give [3,7] and an empty catalogue gives [].
        if (i) out += ',';
        out += hv::JsonWriter::number(missions[i].Id);
    }
    return out + "]";
}

// Handles report only whether they hold something; their targets describe themselves.
std::string toJsonValue(const hv::Ref<Toast>& r) {
    return r.id().generation ? "true" : "null";
}
std::string toJsonValue(const std::shared_ptr<hv::GuiSkin>& s) {
    return s ? "true" : "null";
}

}  // namespace

void Config::resetForTests() {
// Assigning the RunStateField entries compiles here because Config is a friend of that class,
// whose assignment is private.
#define GAME_CONFIG_RESET(type, name, initial) name = initial;
    GAME_CONFIG_FIELDS(GAME_CONFIG_RESET)
#undef GAME_CONFIG_RESET
}

std::vector<std::pair<std::string, std::string>> Config::describe() {
    std::vector<std::pair<std::string, std::string>> out;
#define GAME_CONFIG_DESCRIBE(type, name, initial) out.emplace_back(#name, toJsonValue(name));
    GAME_CONFIG_FIELDS(GAME_CONFIG_DESCRIBE)
#undef GAME_CONFIG_DESCRIBE
    return out;
}

}  // namespace game
