#pragma once

#include "game/core/Config.h"

namespace game {

/// The top-level state of the world scene (stored in Config::Step and Config::LastStep).
enum class Step : int {
    Rotation = Config::stepRotation,      ///< scene opening: the world shows, no driving yet
    InGame = Config::stepInGame,          ///< driving
    Fin = Config::stepFin,                ///< finished; no transition enters it
    Pause = Config::stepPause,            ///< pause menu open, time scale 0
    SlowMotion = Config::stepSlowMotion,  ///< no transition enters it
    InGameButNotReady = Config::stepInGameButNotReady,  ///< waiting for the first throttle
    FinFailed = Config::stepFinFailed,                  ///< run lost, loss dialog shown
    IntroCam = Config::stepIntroCam,                    ///< intro camera running
    LoadingMission = Config::stepLoadingMission,        ///< mission loading dialog shown
    WinMission = Config::stepWinMission,                ///< mission won, win dialog shown
    Refuel = Config::stepRefuel,                        ///< out of fuel, refuel dialog shown
};

/// Where the current mission stands (stored in Config::MissionStep).
enum class MissionStep : int {
    None = Config::mstepNone,        ///< free roam
    Loading = Config::mstepLoading,  ///< a mission was chosen, its loading dialog is up
    InGame = Config::mstepInGame,    ///< mission running
    End = Config::mstepEnd,          ///< mission won
};

/// The one owner of the run state. Its transitions are the only writers of Config::Step,
/// Config::MissionStep and Config::LastStep (the fields accept no other assignment); the callers
/// decide when a transition applies, the transition decides what it writes. Everyone reads the
/// state through the predicates below, or through the Config fields as plain ints.
struct RunState {
    RunState() = delete;

    // --- Reading ---

    static Step step() { return static_cast<Step>(static_cast<int>(Config::Step)); }
    static Step lastStep() { return static_cast<Step>(static_cast<int>(Config::LastStep)); }
    static MissionStep missionStep() {
        return static_cast<MissionStep>(static_cast<int>(Config::MissionStep));
    }
    static bool is(Step s) { return step() == s; }
    static bool is(MissionStep m) { return missionStep() == m; }

    /// The car is being driven: throttle acts, clocks and most rules run.
    static bool isDriving() { return is(Step::InGame); }
    /// The world is ready and waits for the first throttle.
    static bool isWaitingForThrottle() { return is(Step::InGameButNotReady); }
    /// Driving or waiting for the first throttle: the car takes steering, map, view and beacon
    /// commands, and contacts that count in play count.
    static bool isInPlay() { return isDriving() || isWaitingForThrottle(); }
    static bool isPaused() { return is(Step::Pause); }
    /// A mission is chosen (loading, running or won), as opposed to free roam.
    static bool inMission() { return !is(MissionStep::None); }
    /// The chosen mission is being played.
    static bool isMissionRunning() { return is(MissionStep::InGame); }

    // --- Transitions ---

    /// The world scene's game loop was created: the intro camera (when offered) or the opening.
    static void enterScene(bool withIntro);
    /// The back key ended the intro camera.
    static void endIntro();
    /// The opening delay is over: ready to drive, and the pause returns here.
    static void openingDelayDone();
    /// Free roam, waiting for the first throttle (spawn, reset, after a win or a refuel).
    static void toFreeDrive();
    /// A mission was chosen; its loading dialog comes up (pre-launch, retry).
    static void toLoading();
    /// The loaded mission is launched and waits for the first throttle.
    static void toMission();
    /// The first throttle: driving starts.
    static void startDriving();
    /// The mission was won; the win dialog comes up.
    static void toWin();
    /// The run was lost (mission rule, water, traffic crash); the mission step stays.
    static void toLost();
    /// The fuel ran out; the refuel dialog comes up.
    static void toRefuel();
    /// The pause menu opens; the step before it is kept to return to.
    static void toPause();
    /// The pause menu closes: back to the step before it, the intro camera becoming the opening.
    static void resume();

    // --- Tests only: put the run in a state that the test's scene did not reach by playing ---

    static void setForTests(Step s);
    static void setForTests(MissionStep m);
    static void setForTests(Step s, MissionStep m);
    static void setLastStepForTests(Step s);
};

}  // namespace game
