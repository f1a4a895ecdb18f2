#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {
class GameObject;
}

namespace game {

/// Stateless helpers shared across the game: smoothing steps, angle helpers, conversions, the
/// planar Manhattan distance and mission lookup. Angles are in degrees.
struct Utils {
    Utils() = delete;

    /// Writes game time in seconds + " : " + msg to the engine log (to stderr when no engine
    /// exists). Callers guard diagnostic lines with Config::DEBUG.
    static void Log(const std::string& msg);
    static void Log(const char* msg);
    /// Same, with the number in its shortest decimal form.
    static void Log(float msg);
    /// Integers read as numbers, not as bools.
    static void Log(int msg);
    /// Same, with "True" or "False".
    static void Log(bool msg);

    /// Uniform integer in [0, max − 1] from the engine's random generator; 0 when max <= 1 or
    /// no engine exists.
    static int nbRandom(int max);
    /// A fair coin: nbRandom(2) != 0.
    static bool nbRandomIf();
    /// +1 or −1 with equal chance.
    static int nbRandomSens();

    /// Enables or disables the renderer of every direct child of obj. Children without a
    /// renderer are skipped; a null obj does nothing.
    static void rendererEnable(hv::GameObject* obj, bool enable);
    /// Same for every child of every direct child of obj (the second level only).
    static void rendererLevel2Enable(hv::GameObject* obj, bool enable);

    /// v.x when Config::Quality is −1, v.y when 0, v.z for any other quality.
    static float QualityToV3(const hv::Vector3& v);

    /// GUI label with a dark outline in the current skin's style named `style`. Unless lowFps,
    /// msg is first drawn in colorOut at the four diagonal 1-pixel offsets and at ±outlineSize
    /// on each axis; then in colorIn at `position` itself. The style keeps colorIn afterwards.
    /// GUI pass only.
    static void drawOutline(std::string_view style, std::string_view msg, const hv::Rect& position,
                            const hv::Color& colorIn, const hv::Color& colorOut, int outlineSize,
                            bool lowFps);

    /// pos2 with each component unwrapped against the same component of pos. shortAngle: a gap
    /// of more than 180 is closed by ±360 (the short way round). Otherwise a gap below 180
    /// between different values gets +360 (the long way round, always upward).
    static hv::Vector3 normalizeAngle(const hv::Vector3& pos, const hv::Vector3& pos2,
                                      bool shortAngle);
    /// One correction into −180..180: −360 above 180, +360 below −180 (600 gives 240).
    static float Angle180(float angle);
    /// start − end <= x <= start + end; `end` is a half-width.
    static bool IsInRange(float x, float start, float end);

    /// Moves current toward target by at most smoothIncrease without crossing zero: a value on
    /// the wrong side of zero first jumps to 0 (from below) or −0.0001 (from above).
    static float SmoothFollow(float current, float target, float smoothIncrease);
    /// Increment toward target: the difference of the magnitudes ÷ InverseSpeed, capped by
    /// maxSpeedFwd upward and maxSpeedBack downward, never overshooting; 0 when already there.
    static float LerpFollowStep(float current, float target, float InverseSpeed, float maxSpeedFwd,
                                float maxSpeedBack);
    /// As LerpFollowStep with one cap, except that a step which changes the sign toward a
    /// non-zero target is always exactly maxSpeedChange (still never overshooting).
    static float LerpFollowStepChangeSign(float current, float target, float InverseSpeed,
                                          float maxSpeed, float maxSpeedChange);
    /// Shortest signed angle from current to target ÷ InverseSpeed; 0 within 0.001 degrees.
    static float DividedFollowAngleStep(float current, float target, float InverseSpeed);
    /// (target − current) ÷ InverseSpeed; 0 within 0.001.
    static float DividedFollowStep(float current, float target, float InverseSpeed);
    /// 1 on target, falling linearly to 0 at `offset` degrees away and beyond.
    static float AngleTarget01(float current, float target, float offset);
    /// current plus DividedFollowStep on each component.
    static hv::Vector3 SmoothVector(const hv::Vector3& current, const hv::Vector3& target,
                                    float InverseSpeed);

    /// Ordinal text: "0", "1st", "2nd", "3rd", otherwise the number + "th" (11th, 21th, -1th).
    static std::string NbToPos(int nb);
    /// value != 0.
    static bool IntToBool(int value);
    /// 1 or 0.
    static int BoolToInt(bool value);
    /// (x, z) of v.
    static hv::Vector2 V3ToV2(const hv::Vector3& v);
    /// |b.x − a.x| + |b.z − a.z|: planar Manhattan distance, height ignored, no square root.
    static float DistanceFast(const hv::Vector3& a, const hv::Vector3& b);
    /// Position in Config::AllMissions of the first record with this Id; 0 when none has it,
    /// which selects the first mission.
    static int MissionGetPosFromId(int id);
};

}  // namespace game
