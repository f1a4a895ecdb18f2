/*
 * Shows one message at a time and counts its seconds down in update. The object itself is active
 * only while a message is up, so showToast must activate it for the countdown to run.
 */
#include "game/menu/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"

namespace game {

void Toast::awake() {
    toastText = gameObject().getComponentInChildren<hv::UiText>(true);
    Config::myToast = this;
    gameObject().setActive(false);
    count = 0;
}

void Toast::showToast(const std::string& msg) {
    count = kShowSeconds;
    if (hv::UiText* t = toastText.get()) t->text = msg;
    gameObject().setActive(true);
}

void Toast::update() {
    if (count <= 0) return;
    count -= hv::Time::deltaTime();
    if (count <= 0) {
        count = 0;
        gameObject().setActive(false);
    }
}

}  // namespace game
