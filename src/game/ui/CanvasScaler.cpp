/*
 * Derives the canvas's reference resolution from the current screen size and Config::WidthRatio on
 * every call, so a change in either is picked up.
 */
#include "game/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gui/Canvas.h"
#include "game/core/Config.h"

namespace game {

void CanvasScaler::apply() {
    auto* canvas = gameObject().getComponent<hv::Canvas>();
    if (!canvas) return;
    // A ratio of zero or less counts as 1, keeping the divisions valid.
    float wr = Config::WidthRatio > 0 ? Config::WidthRatio : 1.f;
    canvas->scaleWithScreenSize = true;
    canvas->matchWidthOrHeight = 0;
    canvas->referenceResolution = {static_cast<float>(hv::Screen::width()) / wr,
                                   static_cast<float>(hv::Screen::height()) / wr};
}

}  // namespace game
