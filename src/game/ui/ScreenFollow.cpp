/*
 * Compares the screen size with the last one on each update. On a change it refreshes the shared
 * screen metrics first, because the scalers and layouts called afterwards work from them.
 */
#include "game/ui/ScreenFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/core/Config.h"
#include "game/core/ScreenLayout.h"
#include "game/core/ScreenMetrics.h"
#include "game/ui/CanvasScaler.h"

namespace game {

void ScreenFollow::start() {
    width_ = hv::Screen::width();
    height_ = hv::Screen::height();
}

void ScreenFollow::update() {
    const int w = hv::Screen::width(), h = hv::Screen::height();
    if (w == width_ && h == height_) return;
    // Stored before the minimised check, so going to 0 x 0 and back to 1280 x 720 counts as a
    // change and lays everything out again.
    width_ = w;
    height_ = h;
    if (w <= 0 || h <= 0) return;  // minimised
    applyScreenMetrics(computeScreenMetrics(w, h, hv::Screen::dpi()));
    // Only on a resize, so a walk over the scene's components costs nothing in play.
    for (hv::Component* c : hv::Engine::get().world().components()) {
        if (c->isDestroyed()) continue;
        if (auto* scaler = dynamic_cast<CanvasScaler*>(c)) scaler->apply();
        if (auto* layout = dynamic_cast<ScreenLayout*>(c)) layout->onScreenResized();
    }
}

}  // namespace game
