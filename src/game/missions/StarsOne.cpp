/*
 * Makes one star collectable a single time across sessions. start restores its state from the
 * preferences, and the trigger reports to StarsMain, stores the pickup and switches the star off.
 */
#include "game/missions/StarsOne.h"

#include "engine/core/Api.h"
#include "engine/physics/Collider.h"
#include "game/core/PrefKeys.h"
#include "game/missions/StarsMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void StarsOne::start() {
    hv::GameObject* main = hv::GameObject::find("MainStars");
    myStars = main ? main->getComponent<StarsMain>() : nullptr;
    if (hv::prefs().getInt(PrefKeys::star(ID), PrefKeys::starDefault) != 0) {
        Available = false;
        gameObject().setActive(false);
    } else {
        Available = true;
    }
}

void StarsOne::onTriggerEnter(hv::Collider& other) {
    // The car may enter with several colliders. Available, cleared below, stops a second one from
    // paying again.
    if (!Available || other.gameObject().layer() != kPlayerLayer) return;
    if (StarsMain* main = myStars.get()) main->GetOneMore(transform().position());
    hv::PlayerPrefs& prefs = hv::prefs();
    prefs.setInt(PrefKeys::star(ID), 1);
    prefs.save();
    // StarsMain skips or hides stars with this flag cleared, so it is what keeps the star from
    // reappearing.
    Available = false;
    gameObject().setActive(false);
}

}  // namespace game
