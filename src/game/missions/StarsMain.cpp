/*
 * Manages the collectable stars found among its children and pays out for them. awake gathers the
 * stars and the saved count, and update shows or hides them by distance in free drive. StarsOne
 * calls GetOneMore on a pickup, which saves the count, shows the banner and adds to the star
 * total. A star's Available flag decides whether it may be shown again.
 */
#include "game/missions/StarsMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/StarsOne.h"
#include "game/ui/Write.h"

namespace game {

StarsMain::StarsMain() {
    defineMethod("WriteClearLimit", [this] { WriteClearLimit(); });
}

void StarsMain::awake() {
    allStars.clear();
    // Inactive children are included, because collected or distant stars are switched off and
    // would otherwise be absent from the list.
    for (StarsOne* s : gameObject().getComponentsInChildren<StarsOne>(true))
        allStars.emplace_back(s);
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
    findStars = readPref(hv::prefs(), PrefKeys::findstars);
    player = hv::GameObject::find("Player");
}

void StarsMain::ActiveAllStars(bool yes) {
    for (const hv::Ref<StarsOne>& ref : allStars) {
        StarsOne* s = ref.get();
        if (!s) continue;
        // Passing true does not bring back collected stars. It ignores distance, which the next
        // update on a refresh tick in free drive applies.
        s->gameObject().setActive(yes && s->Available);
    }
}

void StarsMain::update() {
    // Returning during a mission keeps this distance test from switching hidden stars back on.
    if (!Config::refreshObjectQuality || RunState::inMission()) return;
    // Covers a car that was not in the scene at awake.
    if (!player) player = hv::GameObject::find("Player");
    const hv::GameObject* car = player.get();
    if (!car) return;
    const hv::Vector3 carPos = car->transform().position();
    for (const hv::Ref<StarsOne>& ref : allStars) {
        StarsOne* s = ref.get();
        if (!s || !s->Available) continue;
        const bool near =
            Utils::DistanceFast(s->transform().position(), carPos) <= Config::ObjectDistance;
        if (s->gameObject().activeSelf() != near) s->gameObject().setActive(near);
    }
}

void StarsMain::GetOneMore(const hv::Vector3& pos) {
    hv::PlayerPrefs& prefs = hv::prefs();
    // Raised before the banner is built, so the text already includes this star.
    ++findStars;
    writePref(prefs, PrefKeys::findstars, findStars);
    prefs.save();

    if (Write* hud = myWrite.get()) {
        hud->ecrireLimit(true, "你找到了3个星星! (" + std::to_string(findStars) + " / " +
                                   std::to_string(kStarsInWorld) + ")");
        // A second star inside the banner's time keeps its own full four seconds.
        cancelInvoke("WriteClearLimit");
        invoke("WriteClearLimit", kBannerSeconds);
    }
    if (!balloonExplode.empty())
        hv::instantiate(balloonExplode, pos + hv::Vector3{0, 1, 0}, transform().rotation());
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();

    // The base is the total held in Config, not the stored one, so Config::STARS must be up to
    // date here. It is brought into range before the three stars are added: 10 becomes 13.
    Config::STARS = clampPref(PrefKeys::stars, Config::STARS) + kStarsPerPickup;
    writePref(prefs, PrefKeys::stars, Config::STARS);
    prefs.save();
}

void StarsMain::WriteClearLimit() {
    if (Write* hud = myWrite.get()) hud->ecrireLimit(false, "");
}

}  // namespace game
