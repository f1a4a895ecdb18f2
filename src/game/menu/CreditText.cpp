#include "game/menu/CreditText.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"

namespace game {

const std::array<CreditLine, 8>& CreditText::lines() {
    static const std::array<CreditLine, 8> kLines{{
        {-7, "CreditTitre", "Car models"},
        {-6, "CreditText", "Halvorine team · low-poly cars, world and art made in code"},
        {-5, "CreditText", "Contact: the Halvorine team, through the project's issue tracker"},
        {-3, "CreditTitre", "Music"},
        {-2, "CreditText", "Menu theme by the Halvorine team, synthesised at start-up"},
        {1, "CreditTitre", "Open-source libraries"},
        {2, "CreditText",
         "SDL2, SDL2_ttf, Bullet (zlib) · OpenAL Soft (LGPL) · FreeType (FTL) · fontconfig, GLM "
         "(MIT) · stb (public domain) · WenQuanYi Micro Hei (Apache 2.0 / GPLv3 with font "
         "exception)"},
        {5, "CreditTitre", "Thank you for playing"},
    }};
    return kLines;
}

void CreditText::start() {
    sizeTitre = static_cast<int>(std::lround(30 * Config::WidthRatio));
    sizeText = static_cast<int>(std::lround(20 * Config::WidthRatio));
}

void CreditText::onGUI() {
    // Without the game's skin the built-in one draws the page in its default style.
    const std::shared_ptr<hv::GuiSkin> skin = Config::guiskin ? Config::guiskin : hv::Gui::skin();
    if (!skin) return;
    hv::Gui::setSkin(skin);
    if (hv::GuiStyle* titre = skin->find("CreditTitre")) titre->fontSize = sizeTitre;
    if (hv::GuiStyle* text = skin->find("CreditText")) text->fontSize = sizeText;

    const float w = static_cast<float>(hv::Screen::width());
    const float h = static_cast<float>(hv::Screen::height());
    const float a = 0.9f * static_cast<float>(sizeTitre);
    for (const CreditLine& line : lines()) {
        const hv::Rect r{0, h / 2 + static_cast<float>(line.k) * a, w,
                         static_cast<float>(sizeTitre)};
        hv::Gui::label(r, line.text, skin->style(line.style));
    }
}

}  // namespace game
