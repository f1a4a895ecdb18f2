#include "content/ui/UiAssets.h"

#include "content/ui/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSkin.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

hv::GuiStyle label(const char* name, int size, hv::TextAnchor align, hv::TextEffect effect) {
    hv::GuiStyle s = hv::GuiSkin::builtInLabel();
    s.name = name;
    s.fontSize = size;
    s.alignment = align;
    s.textColor = hv::Color::white();
    s.padding = {};
    s.wordWrap = false;
    s.effect = effect;
    s.effectColor = {0, 0, 0, 0.85f};
    s.effectDistance = {2, 2};
    s.normal = s.hover = s.active = {};
    return s;
}

}  // namespace

std::shared_ptr<hv::GuiSkin> makeMainGuiSkin(hv::Engine& engine) {
    using A = hv::TextAnchor;
    using E = hv::TextEffect;
    auto skin = std::make_shared<hv::GuiSkin>();

    // The three top-right labels share this one: flush right, bold, outlined.
    hv::GuiStyle topLeft = label("GameLabelTopLeft", 19, A::UpperRight, E::Outline);
    topLeft.bold = true;
    skin->addStyle(topLeft);

    // The full-width banner: amber on a translucent strip, so it stands out from the labels.
    hv::GuiStyle limit = label("GameLabelLimit", 32, A::MiddleCenter, E::Outline);
    limit.bold = true;
    limit.textColor = {1.f, 0.78f, 0.1f, 1};
    limit.normal = hv::GuiStyleState::fill({0, 0, 0, 0.35f});
    skin->addStyle(limit);

    skin->addStyle(label("GameLabelLeft", 15, A::UpperRight, E::Outline));
    skin->addStyle(label("GameLabelLeft2", 13, A::UpperRight, E::Outline));

    // The mission numbers on the map's markers: a shadow, not an outline, so the marker's
    // colour still shows around the digits.
    hv::GuiStyle mission = label("GameLabelMission", 14, A::MiddleCenter, E::Shadow);
    mission.effectDistance = {1, 1};
    mission.bold = true;
    skin->addStyle(mission);

    // The dashboard's speed line starts after the plate's icon, as the trip line does.
    hv::GuiStyle speed = label("GameLabelSpeed", 20, A::MiddleLeft, E::Outline);
    speed.bold = true;
    skin->addStyle(speed);
    skin->addStyle(label("GameLabelDist", 16, A::MiddleLeft, E::Shadow));

    // The pause button: an icon only, darker while pressed.
    hv::GuiStyle pause;
    pause.name = "PauseBT";
    pause.padding = {};
    hv::TextureRef icon = engine.resources().load<hv::Texture>("ui/pause");
    pause.normal = hv::GuiStyleState::image(icon);
    pause.hover = hv::GuiStyleState::image(icon, {0.92f, 0.92f, 0.92f, 1});
    pause.active = hv::GuiStyleState::image(icon, {0.7f, 0.7f, 0.7f, 1});
    skin->addStyle(pause);

    hv::GuiStyle titre = label("CreditTitre", 28, A::UpperCenter, E::Shadow);
    titre.bold = true;
    titre.wordWrap = true;
    titre.textColor = {1.f, 0.85f, 0.35f, 1};
    skin->addStyle(titre);
    hv::GuiStyle text = label("CreditText", 18, A::UpperCenter, E::Shadow);
    text.wordWrap = true;
    skin->addStyle(text);
    return skin;
}

void registerUiAssets(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    using C = UiArt::Control;
    // Painted from shapes alone; the skin below reads the engine's fonts.
    res.registerMissing(
        {
            {"img/fleche", [] { return UiArt::arrow(); }},
            {"ui/star_on", [] { return UiArt::star(true); }},
            {"ui/star_off", [] { return UiArt::star(false); }},
            {"ui/pause", [] { return UiArt::pauseIcon(); }},
            {"ui/ctrl_gyro1", [] { return UiArt::controlIcon(C::Gyro, true); }},
            {"ui/ctrl_gyro2", [] { return UiArt::controlIcon(C::Gyro, false); }},
            {"ui/ctrl_button1", [] { return UiArt::controlIcon(C::Buttons, true); }},
            {"ui/ctrl_button2", [] { return UiArt::controlIcon(C::Buttons, false); }},
            {"ui/ctrl_wheel1", [] { return UiArt::controlIcon(C::Wheel, true); }},
            {"ui/ctrl_wheel2", [] { return UiArt::controlIcon(C::Wheel, false); }},
            {"ui/promo", [] { return UiArt::promoCard(); }},
        },
        hv::AssetMaking::AnyThread);
    res.registerAsset("MainGui", [&engine] { return makeMainGuiSkin(engine); });
}

}  // namespace content
