/*
 * Links a pad to its knob texture; place records the rectangle even when find met no matching
 * child.
 */
#include "game/player/GuiKnob.h"

#include "engine/core/GameObject.h"

namespace game {

void GuiKnob::find(const hv::GameObject& pad) {
    for (hv::GameObject* child : pad.transform().children())
        if (child->name == "MobilePad") {
            texture = child->getComponent<hv::GuiTexture>();
            return;
        }
}

void GuiKnob::place(const hv::Rect& r) {
    rect = r;
    if (hv::GuiTexture* t = texture.get()) t->pixelInset = r;
}

}  // namespace game
