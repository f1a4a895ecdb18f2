/*
 * Writes the scene step, the mission step and the step to return to after a pause. No transition
 * checks the current state, so calling one at the right moment is up to the caller. A transition
 * leaves alone the fields it does not name, which is how a mission survives a pause or a loss.
 */
#include "game/core/RunState.h"

namespace game {

void RunState::enterScene(bool withIntro) {
    Config::Step = withIntro ? Config::stepIntroCam : Config::stepRotation;
}

void RunState::endIntro() {
    Config::Step = Config::stepRotation;
}

void RunState::openingDelayDone() {
    Config::Step = Config::stepInGameButNotReady;
    Config::LastStep = Config::stepInGameButNotReady;
}

void RunState::toFreeDrive() {
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
}

void RunState::toLoading() {
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
}

// Waits in the same step as toFreeDrive(); only the mission step tells the two apart, so
// startDriving() serves both.
void RunState::toMission() {
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepInGame;
}

void RunState::startDriving() {
    Config::Step = Config::stepInGame;
}

void RunState::toWin() {
    Config::Step = Config::stepWinMission;
    Config::MissionStep = Config::mstepEnd;
}

void RunState::toLost() {
    Config::Step = Config::stepFinFailed;
}

void RunState::toRefuel() {
    Config::Step = Config::stepRefuel;
}

// Must not be called while already paused: the pause step would overwrite LastStep, and resume()
// would then return to the pause.
void RunState::toPause() {
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
}

void RunState::resume() {
    Config::Step = Config::LastStep == Config::stepIntroCam ? RunStateField(Config::stepRotation)
                                                            : Config::LastStep;
}

void RunState::setForTests(Step s) {
    Config::Step = static_cast<int>(s);
}

void RunState::setForTests(MissionStep m) {
    Config::MissionStep = static_cast<int>(m);
}

void RunState::setForTests(Step s, MissionStep m) {
    setForTests(s);
    setForTests(m);
}

void RunState::setLastStepForTests(Step s) {
    Config::LastStep = static_cast<int>(s);
}

}  // namespace game
