#include "game/missions/DodgeMain.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionOutcome.h"
#include "game/core/HudFormat.h"
#include "game/ui/Write.h"

namespace game {

namespace {
/// The effect appears this far above a touched car.
constexpr float kEffectHeight = 2;
}  // namespace

void DodgeMain::start() {
    Config::currentScore = 0;
    myWrite = findHud();
    manageMission = findManager();
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft(Msg1, 0, true);
}

void DodgeMain::update() {
    if (Config::Step == Config::stepInGame)
        Config::currentScore = static_cast<float>(aicars.size());
}

void DodgeMain::CollisionAi(AIMain* car) {
    if (Config::Step != Config::stepInGame || !car) return;
    if (std::find(aicars.begin(), aicars.end(), car) != aicars.end()) return;
    aicars.emplace_back(car);
    if (!balloonExplode.empty())
        hv::instantiate(balloonExplode,
                        car->transform().position() + hv::Vector3{0, kEffectHeight, 0},
                        car->transform().rotation());
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void DodgeMain::MissionOK() {
    if (isFinish) return;
    isFinish = true;
    // nearbyint: to nearest, an exact half to the even integer.
    const float n = std::nearbyint(Config::currentScore);
    const OneMission* m = Config::currentMISSION ? &*Config::currentMISSION : nullptr;
    Config::winNbStar = starsAtMost(n, m ? m->star3 : 0, m ? m->star2 : 2);
    Config::winScore = HudFormat::shortFloat(n);
}

void DodgeMain::MissionFailed() {
    if (isFinish) return;
    isFinish = true;
    loseMission("不要从桥上摔下来 !");
}

}  // namespace game
