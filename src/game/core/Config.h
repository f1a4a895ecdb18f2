#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/OneMission.h"

namespace hv {
class GuiSkin;
}

namespace game {

class Toast;

/// An integer of the run state (Config::Step, MissionStep, LastStep): everyone reads it as an
/// int, only the named transitions of RunState write it.
class RunStateField {
public:
    constexpr RunStateField(int v) : v_(v) {}  // NOLINT: the field's initial value
    constexpr RunStateField(const RunStateField&) = default;
    constexpr operator int() const { return v_; }  // NOLINT: read as the int it always was

private:
    friend struct Config;
    friend struct RunState;
    constexpr RunStateField& operator=(const RunStateField&) = default;
    int v_;
};

// Every static field of Config with its type and the value it has when the process starts, in
// declaration order. One list drives the declarations, resetForTests() and describe(), so the
// three can never disagree. An initial value that contains commas is wrapped in parentheses.
#define GAME_CONFIG_FIELDS(X)                                  \
    X(bool, DEBUG, false)                                      \
    X(std::string, ID, "halvorine")                            \
    X(std::string, BundleID, "com.vostik.Halvorine")           \
    X(int, STARS, 0)                                           \
    X(int, CAR, 0)                                             \
    X(hv::Color, COLORCAR, (hv::Color{0, 0, 0, 0}))            \
    X(float, DistanceKM, 0)                                    \
    X(float, MaxSpeed, 0)                                      \
    X(bool, NOADS, false)                                      \
    X(bool, UNLOCKLASTLEVEL, false)                            \
    X(int, constLowFps1, 30)                                   \
    X(int, constLowFps2, 20)                                   \
    X(bool, PauseBecauseInterstitial, false)                   \
    X(bool, isInitailzed, false)                               \
    X(bool, showIntro, true)                                   \
    X(bool, comeFromOpengl, false)                             \
    X(int, nbMissionMenu, 0)                                   \
    X(int, nbMissionJouer, 0)                                  \
    X(int, nbMissionFail, 0)                                   \
    X(int, nbMissionRefuel, 0)                                 \
    X(int, SelectPage, 0)                                      \
    X(bool, refreshObjectQuality, false)                       \
    X(float, refreshObjectQualityTime, 0)                      \
    X(float, StoneDistance, 0)                                 \
    X(float, StoneBillboard, 0)                                \
    X(float, ObjectDistance, 0)                                \
    X(hv::Ref<Toast>, myToast, {})                             \
    X(bool, Tablette, false)                                   \
    X(bool, MiniTablette, false)                               \
    X(bool, Mini, false)                                       \
    X(float, FictifWidth, 800)                                 \
    X(float, FictifHeight, 480)                                \
    X(float, HeightRealRatio, 480)                             \
    X(float, WidthRealRatio, 1)                                \
    X(int, Pad, 1)                                             \
    X(int, Quality, 0)                                         \
    X(std::shared_ptr<hv::GuiSkin>, guiskin, nullptr)          \
    X(float, TwoPi, 6.2831855f)                                \
    X(float, WidthRatio, 1)                                    \
    X(float, HeightRatio, 1)                                   \
    X(float, screenDPI, 1)                                     \
    X(bool, showGUI, false)                                    \
    X(int, winNbStar, 0)                                       \
    X(float, currentScore, 0)                                  \
    X(float, currentScore2, 0)                                 \
    X(float, currentScore3, 0)                                 \
    X(std::string, winScore, "")                               \
    X(bool, LOW_FPS, false)                                    \
    X(bool, LOWMENU_FPS, false)                                \
    X(bool, VERY_LOW_FPS, false)                               \
    X(bool, forceLOWFPS, false)                                \
    X(bool, leftHand, false)                                   \
    X(int, PadMode, 0)                                         \
    X(bool, CloseWhenAwake, false)                             \
    X(int, isCockpit, 0)                                       \
    X(std::optional<OneMission>, currentMISSION, std::nullopt) \
    X(int, nbMission, 0)                                       \
    X(std::vector<OneMission>, AllMissions, {})                \
    X(float, AudioTime, 0)                                     \
    X(RunStateField, Step, 0)                                  \
    X(RunStateField, LastStep, 0)                              \
    X(RunStateField, MissionStep, 0)                           \
    X(float, SpeedAdjust, 3.1f)                                \
    X(float, slowMotionSpeed, 0.2f)                            \
    X(bool, StatOnce, false)                                   \
    X(bool, muteAll, false)                                    \
    X(bool, muteMusic, false)                                  \
    X(bool, driveMusic, false)                                 \
    X(int, PubProvider, 0)                                     \
    X(int, PubHz, 3)

/// The process-wide game state: constants and static fields read and written directly by every
/// component. Never instantiated. Values survive scene loads; the preference store keeps what
/// must survive the process.
///
/// `currentMISSION` holds a copy of the chosen catalogue record rather than a pointer into
/// `AllMissions`: catalogue records never change once built, so the copy reads the same, and it
/// stays valid when the catalogue is rebuilt. Empty means no mission chosen.
struct Config {
    Config() = delete;

    // Touch states of the on-screen widgets.
    static constexpr int touchNone = 0;
    static constexpr int touchDown = 1;
    static constexpr int touchMove = 2;
    static constexpr int touchUpIn = 3;
    static constexpr int touchUpOut = 4;
    static constexpr int touchUp = 5;

    // Steps of the world scene (values of Step; game::Step names them, RunState changes them).
    static constexpr int stepRotation = 0;
    static constexpr int stepInGame = 1;
    static constexpr int stepFin = 2;
    static constexpr int stepPause = 3;
    static constexpr int stepSlowMotion = 4;
    static constexpr int stepInGameButNotReady = 5;
    static constexpr int stepFinFailed = 6;
    static constexpr int stepIntroCam = 7;
    static constexpr int stepLoadingMission = 8;
    static constexpr int stepWinMission = 9;
    static constexpr int stepRefuel = 10;

    // Mission steps (values of MissionStep).
    static constexpr int mstepNone = 0;
    static constexpr int mstepLoading = 1;
    static constexpr int mstepInGame = 2;
    static constexpr int mstepEnd = 3;

    // Mission types (values of OneMission::Type); the gaps are part of the stored numbering.
    static constexpr int typeFreeFlight = 0;
    static constexpr int typeParking = 2;
    static constexpr int typeCheckpoint = 5;
    static constexpr int typeFollowMe = 8;
    static constexpr int typeBirds = 19;
    static constexpr int typeParcours = 22;
    static constexpr int typeRace = 24;
    static constexpr int typeNoEscape = 25;
    static constexpr int typeDemolition = 26;
    static constexpr int typePedestrian = 27;
    static constexpr int typeSurvive = 28;
    static constexpr int typeDodge = 29;
    static constexpr int typeDemolitionCount = 30;
    static constexpr int typeRescue = 31;
    static constexpr int typeRadar = 32;

    // Special-behaviour types (values of OneMission::TypeSB).
    static constexpr int typeSBNone = 0;
    static constexpr int typeSBCanadair = 1;

#define GAME_CONFIG_DECLARE(type, name, initial) static inline type name = initial;
    GAME_CONFIG_FIELDS(GAME_CONFIG_DECLARE)
#undef GAME_CONFIG_DECLARE

    /// Puts every field back to its process-start value. Tests only: the game itself never
    /// resets the state during a process.
    static void resetForTests();

    /// Every field in declaration order as (name, value as JSON text). Colours are objects
    /// {r, g, b, a}; currentMISSION is the full record or null; AllMissions is the list of Ids;
    /// myToast is true while its toast lives and guiskin while set, else both are null.
    static std::vector<std::pair<std::string, std::string>> describe();
};

}  // namespace game
