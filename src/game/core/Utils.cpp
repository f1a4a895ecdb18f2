/*
 * Holds the small calculations that other game code calls each frame or on demand: easing steps,
 * angle arithmetic, random picks, outlined text and log lines. The private helpers at the top
 * carry the shared rules, so the sign of zero, near-equality and the clamping of a step are
 * decided in one place. Nothing is stored here between calls; the inputs from outside are Config,
 * the engine's clock and random generator, and the current GUI skin. Some functions return a new
 * value and others an increment that the caller must add, so check which one a call site expects.
 */
#include "game/core/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/render/Renderer.h"
#include "game/core/Config.h"

namespace game {

namespace {

// Shortest decimal text that reads back as the same float ("12.5", "3", "0.02").
std::string decimal(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

void writeLog(std::string_view msg) {
    // Without an engine there is no game clock to read, so early lines are stamped 0.
    const float now = hv::Engine::exists() ? hv::Time::time() : 0.0f;
    std::string line = decimal(now);
    line += " : ";
    line += msg;
    hv::Log::info(line);
}

void enableRenderer(hv::GameObject* obj, bool enable) {
    if (auto* r = obj->getComponent<hv::Renderer>()) r->setEnabled(enable);
}

// +1 for x >= 0, zero included, −1 below.
float sign(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}

// Equality up to a relative 1e-6, with an absolute floor of 8 × the smallest positive float.
bool approx(float a, float b) {
    const float floorTol = 8.0f * std::numeric_limits<float>::denorm_min();
    // The comparison is strict, so without the floor 0 against 0 would give 0 < 0 and count as
    // different.
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), floorTol);
}

// Signed angle from a to b in degrees, in (−180, 180].
float delta(float a, float b) {
    const float d = b - a;
    // The floor wraps the difference into one positive turn first. From 350 to 10, d is -340 and r
    // becomes 20; from 10 to 350, r is 340 and the next line makes it -20.
    float r = d - 360.0f * std::floor(d / 360.0f);
    if (r > 180.0f) r -= 360.0f;
    return r;
}

// The increment from current toward target by at most `step`, never overshooting.
float stepToward(float current, float target, float step) {
    // Returns an increment, not the new value. From 9 toward 10 with a step of 3 the result is 1,
    // so adding it lands on the target.
    if (current < target) return current + step > target ? target - current : step;
    if (current > target) return current - step < target ? target - current : -step;
    return 0;
}

}  // namespace

void Utils::Log(const std::string& msg) {
    writeLog(msg);
}

void Utils::Log(const char* msg) {
    // A null pointer logs an empty message, since building a string view from null is undefined.
    writeLog(msg ? msg : "");
}

void Utils::Log(float msg) {
    writeLog(decimal(msg));
}

void Utils::Log(int msg) {
    writeLog(std::to_string(msg));
}

void Utils::Log(bool msg) {
    writeLog(msg ? "True" : "False");
}

int Utils::nbRandom(int max) {
    if (!hv::Engine::exists()) return 0;
    return hv::Engine::get().random().range(0, max);
}

bool Utils::nbRandomIf() {
    return nbRandom(2) != 0;
}

int Utils::nbRandomSens() {
    return nbRandom(2) != 0 ? 1 : -1;
}

void Utils::rendererEnable(hv::GameObject* obj, bool enable) {
    if (!obj) return;
    // Only children are visited, so a renderer on obj itself keeps its state.
    for (hv::GameObject* child : obj->transform().children())
        enableRenderer(child, enable);
}

void Utils::rendererLevel2Enable(hv::GameObject* obj, bool enable) {
    if (!obj) return;
    for (hv::GameObject* child : obj->transform().children())
        for (hv::GameObject* grandChild : child->transform().children())
            enableRenderer(grandChild, enable);
}

float Utils::QualityToV3(const hv::Vector3& v) {
    if (Config::Quality == -1) return v.x;
    if (Config::Quality == 0) return v.y;
    return v.z;
}

void Utils::drawOutline(std::string_view style, std::string_view msg, const hv::Rect& position,
                        const hv::Color& colorIn, const hv::Color& colorOut, int outlineSize,
                        bool lowFps) {
    const std::shared_ptr<hv::GuiSkin> skin = hv::Gui::skin();
    if (!skin) return;
    hv::GuiStyle* named = skin->find(style);
    // A missing style draws in a copy of the default one, so the default is never recoloured.
    hv::GuiStyle fallback = skin->defaultStyle();
    // This refers to the skin's own style when the name exists, so the colour changes below
    // outlive the call.
    hv::GuiStyle& st = named ? *named : fallback;

    if (!lowFps) {
        const float o = static_cast<float>(outlineSize);
        const hv::Vector2 offsets[] = {{-1, -1}, {1, -1}, {1, 1},  {-1, 1},
                                       {-o, 0},  {o, 0},  {0, -o}, {0, o}};
        st.textColor = colorOut;
        for (const hv::Vector2& d : offsets) {
            const hv::Rect r{position.x + d.x, position.y + d.y, position.width, position.height};
            hv::Gui::label(r, msg, st);
        }
    }
    st.textColor = colorIn;
    // Drawn last so that the main text covers the middle of the outline copies.
    hv::Gui::label(position, msg, st);
}

hv::Vector3 Utils::normalizeAngle(const hv::Vector3& pos, const hv::Vector3& pos2,
                                  bool shortAngle) {
    hv::Vector3 out = pos2;
    for (int c = 0; c < 3; ++c) {
        const float d = pos2[c] - pos[c];
        if (shortAngle) {
            // Example with 350 and 10: the gap is -340, so 10 becomes 370 and a plain
            // interpolation climbs 20 degrees. A gap of exactly 180 is left alone.
            if (std::abs(d) > 180.0f) out[c] += d < 0 ? 360.0f : -360.0f;
        } else if (std::abs(d) < 180.0f && pos[c] != pos2[c]) {
            // From 10 to 50 the target becomes 410, a climb of 360 + 40 degrees. Equal components
            // stay equal, so an axis that need not move does not spin.
            out[c] += 360.0f;
        }
    }
    return out;
}

float Utils::Angle180(float angle) {
    if (angle > 180.0f) return angle - 360.0f;
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

bool Utils::IsInRange(float x, float start, float end) {
    // The second argument is the centre: start 10 and end 3 accept 7 to 13, both included. A
    // negative half-width accepts nothing.
    return start - end <= x && x <= start + end;
}

float Utils::SmoothFollow(float current, float target, float smoothIncrease) {
    // Zero counts as positive, so going down must land just below it; returning 0 would meet the
    // same sign mismatch on the next call and never get past. From 3 toward -5 by 1 the values run
    // -0.0001, -1.0001, -2.0001. A negative value with target 0 jumps there at once.
    if (sign(current) != sign(target)) return current < 0 ? 0.0f : -0.0001f;
    if (current < target) return std::min(current + smoothIncrease, target);
    if (current > target) return std::max(current - smoothIncrease, target);
    return current;
}

float Utils::LerpFollowStep(float current, float target, float InverseSpeed, float maxSpeedFwd,
                            float maxSpeedBack) {
    if (approx(current, target)) return 0;
    // The difference of the magnitudes, not of the values.
    const float step = std::abs(std::abs(current) - std::abs(target)) / InverseSpeed;
    // From 10 to 30 with an InverseSpeed of 4 the step is 5 before the cap. The gap shrinks as the
    // value closes in, so the movement slows near the target.
    if (current < target) return stepToward(current, target, std::min(step, maxSpeedFwd));
    if (current > target) return stepToward(current, target, std::min(step, maxSpeedBack));
    return 0;
}

float Utils::LerpFollowStepChangeSign(float current, float target, float InverseSpeed,
                                      float maxSpeed, float maxSpeedChange) {
    // A target of zero is not a change of sign, so braking to a stop from below uses the ordinary
    // step.
    const bool changing = !approx(target, 0) && sign(current) != sign(target);
    if (approx(current, target)) return 0;
    float step = std::abs(std::abs(current) - std::abs(target)) / InverseSpeed;
    // From -10 to 10 the magnitudes are equal and the divided step would be 0; the fixed step
    // carries the value across zero instead.
    step = changing ? maxSpeedChange : std::min(step, maxSpeed);
    return stepToward(current, target, step);
}

float Utils::DividedFollowAngleStep(float current, float target, float InverseSpeed) {
    const float d = delta(current, target);
    // From 350 to 10 with an InverseSpeed of 4 this gives 5, through zero rather than back round.
    // The small dead zone ends an approach that division alone would only keep shortening.
    return std::abs(d) < 0.001f ? 0.0f : d / InverseSpeed;
}

float Utils::DividedFollowStep(float current, float target, float InverseSpeed) {
    const float d = target - current;
    return std::abs(d) < 0.001f ? 0.0f : d / InverseSpeed;
}

float Utils::AngleTarget01(float current, float target, float offset) {
    const float ratio = std::abs(delta(current, target)) / offset;
    // 0 ÷ 0 (on target with a zero offset) counts as on target rather than as no number.
    if (std::isnan(ratio)) return 1;
    // With an offset of 90, an angle 45 degrees away gives 0.5. A zero offset off target divides
    // to infinity, which clamps to 1 and so returns 0.
    return 1.0f - std::clamp(ratio, 0.0f, 1.0f);
}

hv::Vector3 Utils::SmoothVector(const hv::Vector3& current, const hv::Vector3& target,
                                float InverseSpeed) {
    return {current.x + DividedFollowStep(current.x, target.x, InverseSpeed),
            current.y + DividedFollowStep(current.y, target.y, InverseSpeed),
            current.z + DividedFollowStep(current.z, target.z, InverseSpeed)};
}

std::string Utils::NbToPos(int nb) {
    switch (nb) {
        case 0:
            return "0";
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(nb) + "th";
    }
}

bool Utils::IntToBool(int value) {
    return value != 0;
}

int Utils::BoolToInt(bool value) {
    return value ? 1 : 0;
}

hv::Vector2 Utils::V3ToV2(const hv::Vector3& v) {
    // The y of the result holds the world's z.
    return {v.x, v.z};
}

float Utils::DistanceFast(const hv::Vector3& a, const hv::Vector3& b) {
    // Sides of 3 and 4 give 7, where the straight line is 5, so thresholds compared with this must
    // be chosen in the same measure.
    return std::abs(b.x - a.x) + std::abs(b.z - a.z);
}

int Utils::MissionGetPosFromId(int id) {
    const auto& all = Config::AllMissions;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].Id == id) return static_cast<int>(i);
    // An empty list also gives 0, so the result is a usable index only once the missions have been
    // filled in.
    return 0;
}

}  // namespace game
