/*
 * Builds the touch controls as a tree. The root carries the layout and the key hints, while the
 * controls hang below one child, so they can be switched as a group without stopping the root's
 * components. Most controls are a screen texture plus the component that handles the touch.
 */
#include "content/ui/GuiControlBuilder.h"

#include "content/ui/ControlArt.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/Texture.h"
#include "game/player/GuiButton.h"
#include "game/player/GuiButtonRect.h"
#include "game/player/GuiPad.h"
#include "game/player/GuiPadHorizontale.h"
#include "game/player/GuiPadVertical.h"
#include "game/player/GuiSteerWheel.h"
#include "game/ui/KeyHints.h"
#include "game/ui/ManageGUI.h"

namespace content {

namespace {

hv::TextureRef picture(const char* path) {
    return hv::Engine::get().resources().load<hv::Texture>(path);
}

/// A control object under `parent` with a screen texture showing `path` (none for nullptr).
hv::GameObject* control(const char* name, hv::Transform& parent, const char* path) {
    hv::GameObject* obj = hv::createObject(name, &parent);
    auto* tex = obj->addComponent<hv::GuiTexture>();
    if (path) tex->texture = picture(path);
    return obj;
}

// The knob is a child of its pad, with the same name under both pads, so a search by name has to
// start from the pad.
void addKnob(hv::GameObject& pad) {
    control("MobilePad", pad.transform(), controlart::kKnob);
}

}  // namespace

hv::GameObject* buildGuiControl(const GuiControlOptions& options) {
    hv::World& world = hv::Engine::get().world();
    // Open until the return, so the caller's decoration of the map button also runs inside the
    // build.
    hv::World::BuildScope build(world);

    hv::GameObject* root = hv::createObject("GuiControl");
    auto* layout = root->addComponent<game::ManageGUI>();
    root->addComponent<game::KeyHints>();
    layout->gamead = options.gamead;
    hv::GameObject* all = hv::createObject("AllControls", &root->transform());
    hv::Transform& parent = all->transform();

    hv::GameObject* left = control("LeftPad", parent, controlart::kThrottlePad);
    left->addComponent<game::GuiPadVertical>();
    addKnob(*left);

    hv::GameObject* right = control("RightPad", parent, controlart::kSteerPad);
    right->addComponent<game::GuiPadHorizontale>();
    addKnob(*right);

    control("SteerPad", parent, controlart::kWheel)->addComponent<game::GuiSteerWheel>();
    // The layout shows one of its two looks at start.
    control("BreakButton", parent, nullptr)->addComponent<game::GuiButton>();

    hv::GameObject* map = hv::createObject("MapButton", &parent);
    map->addComponent<game::GuiButtonRect>();
    // The hook is optional. It runs after GuiButtonRect is in place, so what it adds can find that
    // component on the button.
    if (options.decorateMapButton) options.decorateMapButton(*map);

    // The drag area is invisible and reports pixels (Normalize off): the camera turns by
    // degrees per pixel.
    control("CenterPad", parent, nullptr)->addComponent<game::GuiPad>()->Normalize = false;
    return root;
}

}  // namespace content
