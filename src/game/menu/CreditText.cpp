/*
 * Draws the credits from a fixed table on every GUI pass. start() scales the two font sizes to the
 * screen, and onGUI() writes them into the skin's shared styles, places each line by its `k` and
 * shrinks lines that are too wide.
 */
#include "game/menu/CreditText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"

namespace game {

const std::array<CreditLine, 8>& CreditText::lines() {
    static const std::array<CreditLine, 8> kLines{{
        {-7, "CreditTitre", "车辆模型"},
        {-6, "CreditText", "Halvorine 团队 · 2026 · 低多边形车辆、世界与美术均由代码生成"},
        {-5, "CreditText", "联系方式：Halvorine 团队（项目的问题跟踪）"},
        {-3, "CreditTitre", "Music"},
        {-2, "CreditText", "菜单音乐：Halvorine 团队，在启动时合成"},
        {1, "CreditTitre", "开源软件"},
        {2, "CreditText",
         "SDL2 · SDL2_ttf · Bullet · OpenAL Soft · FreeType · fontconfig · GLM · stb · "
         "文泉驿微米黑"},
        {5, "CreditTitre", "Thank you for playing"},
    }};
    return kLines;
}

void CreditText::start() {
    // A WidthRatio of 1.5 gives 45 and 30 pixels.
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
        // With a heading size of 30 one step is 27 pixels, so on a screen 720 high `k` -7 lands at
        // y 171 and `k` 5 at 495.
        const hv::Rect r{0, h / 2 + static_cast<float>(line.k) * a, w,
                         static_cast<float>(sizeTitre)};
        // A copy, so that shrinking one line does not carry over to others of the same style.
        hv::GuiStyle style = skin->style(line.style);
        // A line wider than a narrow screen is set smaller until it fits, margins included.
        const float room = 0.94f * w;
        const float width = hv::Gui::calcSize(line.text, style).x;
        // Size 20 with a width of 1500 and room for 940 becomes 12. The floor of 8 wins over
        // fitting.
        if (width > room && width > 0)
            style.fontSize =
                std::max(8, static_cast<int>(static_cast<float>(style.fontSize) * room / width));
        hv::Gui::label(r, line.text, style);
    }
}

}  // namespace game
