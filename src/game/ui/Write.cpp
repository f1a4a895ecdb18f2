/*
 * Keeps the HUD's messages as strings and flags set by the operations, and draws them in each GUI
 * pass. Writing a label clears its init flag, and the next pass that draws it measures the box and
 * sets up the style once. Pause hides the mission label, and either of them hides everything else,
 * because onGUI returns early. The frame update computes the bearing that turns the arrow and, in
 * races, feeds the wrong-way timer that drives the limit banner.
 */
#include "game/ui/Write.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/ui/HudCounters.h"

namespace game {

namespace {

constexpr const char* kWrongWay = "!! 错误的方式 !!";

// Scales by the width ratio and rounds to a whole number, halves away from zero: 15 at a ratio of
// 1.5 is 22.5 and gives 23.
float rounded(float n) {
    return static_cast<float>(std::lround(n * Config::WidthRatio));
}

int fontSize(float n) {
    return static_cast<int>(std::lround(n * Config::WidthRatio));
}

/// Puts the GUI state back as the pass found it, so the HUD's tint and depth never leak into
/// the components drawn after it.
class GuiStateScope {
public:
    GuiStateScope() : skin_(hv::Gui::skin()), color_(hv::Gui::color()), depth_(hv::Gui::depth()) {}
    ~GuiStateScope() {
        hv::Gui::setSkin(skin_);
        hv::Gui::setColor(color_);
        hv::Gui::setDepth(depth_);
    }
    // A copy would restore the same state a second time, at the end of its own life.
    GuiStateScope(const GuiStateScope&) = delete;
    GuiStateScope& operator=(const GuiStateScope&) = delete;

private:
    // Shared ownership keeps the previous skin alive until it is put back.
    std::shared_ptr<hv::GuiSkin> skin_;
    hv::Color color_;
    int depth_;
};

}  // namespace

void Write::awake() {
    const float WR = Config::WidthRatio;
    colorTopLeft = hv::Color::white();
    colorRouge = kHudRed;
    colorVert = kHudGreen;
    RadarTexture = hv::Engine::get().resources().load<hv::Texture>("img/fleche");
    // The centre below is relative to this square's corner. Its x is replaced once the objective
    // label has been measured.
    radarRectTopLeft = {0, 2 * WR, 54 * WR, 54 * WR};
    radarCenter = {27 * WR, 27 * WR};
    radarFrom = hv::GameObject::find("Player");
    myParam2Point = Param2Point{};
}

void Write::start() {
    // The car may be spawned after the camera was created; look once more before the first frame.
    if (!radarFrom) radarFrom = hv::GameObject::find("Player");
}

// --- Operations ---

void Write::ecrireTopLeft(const std::string& msg, int color, bool radar) {
    // Taken from the current mission at the time of the call, so the mission has to be set before
    // its objective is written.
    radarAlert = Config::currentMISSION && Config::currentMISSION->Type == Config::typeRace;
    hasRadar = radar;
    // Without a beacon the previous target stays, so one set through changeBeacon survives a new
    // objective text.
    if (hv::GameObject* beacon = hv::GameObject::find("Beacon")) radarTarget = beacon;
    msgTopLeft = msg;
    if (color == 2)
        colorTopLeft = colorVert;
    else if (color == 1)
        colorTopLeft = colorRouge;
    else if (color == 0)
        colorTopLeft = hv::Color::white();
    labelTopLeft = true;
    initLabelTopLeft = false;
}

void Write::changeBeacon(hv::GameObject* target) {
    radarTarget = target;
}

void Write::ecrireLimit(bool write, const std::string& msg) {
    msgLimit = msg;
    labelLimit = write;
}

void Write::ecrireMission(const std::string& msg, int color) {
    colorMission = color != 0 ? colorRouge : hv::Color::white();
    // The explanation is joined in now: it has to be set before this call, and changing it later
    // leaves the label as it is.
    msgMission = hasFailedExplication ? msg + "\n" + failedExplication : msg;
    labelMission = true;
    initLabelMission = false;
}

void Write::ecrirePause() {
    isPause = true;
    initPause = false;
}

void Write::clearPause() {
    isPause = false;
    // The three top-right labels share one style, which the pause label left at its own size and
    // in white. Clearing both flags makes the next label restore its own look.
    initLabelMission = false;
    initLabelTopLeft = false;
}

void Write::changeTextFin() {
    isFin = true;
}

void Write::Clear() {
    labelTopLeft = false;
    labelMission = false;
    labelLimit = false;
    // Left set, it would let the next update raise the banner again from the timer, which is kept.
    radarAlert = false;
    hasFailedExplication = false;
    isFin = false;
    msgLimit.clear();
}

// --- Frame update: bearing and wrong-way detection ---

void Write::update() {
    // Without the arrow the bearing is not refreshed, and the wrong-way detection that depends on
    // it pauses too.
    if (!hasRadar) return;
    hv::GameObject* target = radarTarget.get();
    hv::GameObject* from = radarFrom.get();
    if (!target || !from) return;
    myParam2Point.calculParam(from->transform().position(), target->transform().position(),
                              from->transform().eulerAngles().y);
    if (radarAlert && RunState::isDriving()) wrongWay(myParam2Point.angleXZ);
}

// Timer with hysteresis: more than 90 degrees off the target for over 2 seconds raises the alert,
// and facing it again runs the timer down 1.5 times as fast. From 2.1 it takes 1.4 seconds to
// clear. If the car turns away again before that, the alert stays on and the timer holds.
void Write::wrongWay(float angle) {
    float a = std::abs(angle);
    float dt = hv::Time::deltaTime();
    if (a > 90 && !activeAlert) {
        beginCountAlert += dt;
        if (beginCountAlert > 2) activeAlert = true;
    } else if (a < 90 && beginCountAlert > 0) {
        beginCountAlert -= 1.5f * dt;
        if (beginCountAlert <= 0) activeAlert = false;
    }
    // Written on each call, so in a race with the arrow on this replaces whatever ecrireLimit had
    // set.
    labelLimit = activeAlert;
    msgLimit = kWrongWay;
}

// --- GUI pass ---

std::shared_ptr<hv::GuiSkin> Write::skin() {
    if (Config::guiskin) return Config::guiskin;
    if (!ownSkin_) {
        ownSkin_ = std::make_shared<hv::GuiSkin>();
        for (const char* name :
             {"GameLabelTopLeft", "GameLabelLimit", "GameLabelLeft", "GameLabelLeft2"}) {
            hv::GuiStyle s = hv::GuiSkin::builtInLabel();
            s.name = name;
            ownSkin_->addStyle(std::move(s));
        }
    }
    return ownSkin_;
}

// Returns the skin's own style, not a copy: the set-up made through it has to last across passes,
// since the init flags skip it afterwards.
hv::GuiStyle& Write::style(const char* name) {
    std::shared_ptr<hv::GuiSkin> s = skin();
    if (hv::GuiStyle* found = s->find(name)) return *found;
    // A skin without the style: add a plain one so the HUD still has something to set up.
    hv::GuiStyle plain = hv::GuiSkin::builtInLabel();
    plain.name = name;
    return s->addStyle(std::move(plain));
}

// Sets up the shared style for one label and returns a box that ends at the screen's right edge.
// At a width ratio of 1, text 200 wide on a 1000-pixel screen gives x 790 and width 210.
hv::Rect Write::setUpTopRight(TopRight which, const std::string& text) {
    hv::GuiStyle& s = style("GameLabelTopLeft");
    float size = which == TopRight::Pause ? 22.f : which == TopRight::Mission ? 30.f : 19.f;
    s.fontSize = fontSize(size);
    s.padding.right = rounded(10);
    s.textColor = which == TopRight::Pause     ? hv::Color::white()
                  : which == TopRight::Mission ? colorMission
                                               : colorTopLeft;
    // Measured after the font size and padding are set, since the result depends on the style.
    hv::Vector2 wh = hv::Gui::calcSize(text, s);
    const float pad = rounded(10);
    return {static_cast<float>(hv::Screen::width()) - (wh.x + pad), 12 * Config::HeightRatio,
            wh.x + pad, wh.y + 4 * Config::WidthRatio};
}

void Write::onGUI() {
    GuiStateScope keep;
    hv::Gui::setSkin(skin());
    hv::Gui::setDepth(1);

    if (isPause) {
        std::string text = RunState::inMission()
                               ? "暂停 : 任务 " + std::to_string(Config::nbMission)
                               : std::string("暂停");
        // The text is rebuilt in each pass but its box is measured only once per pause.
        if (!initPause) {
            labelRectPause = setUpTopRight(TopRight::Pause, text);
            initPause = true;
        }
        hv::Gui::label(labelRectPause, text, style("GameLabelTopLeft"));
        return;
    }
    if (labelMission) {
        if (!initLabelMission) {
            labelRectMission = setUpTopRight(TopRight::Mission, msgMission);
            initLabelMission = true;
        }
        hv::Gui::label(labelRectMission, msgMission, style("GameLabelTopLeft"));
        return;
    }
    drawMissionScene();
}

void Write::drawMissionScene() {
    const float WR = Config::WidthRatio;
    const float W = static_cast<float>(hv::Screen::width());
    const float H = static_cast<float>(hv::Screen::height());
    // Comes before the showGUI test, so the banner still appears when the rest of the HUD is
    // switched off.
    if (labelLimit) {
        hv::GuiStyle& limit = style("GameLabelLimit");
        limit.fontSize = fontSize(32);
        hv::Gui::label({0, 0.15f * H, W, 50 * WR}, msgLimit, limit);
    }
    if (!Config::showGUI) return;

    if (labelTopLeft) {
        if (!initLabelTopLeft) {
            labelRectTopLeft = setUpTopRight(TopRight::Objective, msgTopLeft);
            initLabelTopLeft = true;
            // Needs the box just measured: a label at x 790 puts a 54-pixel arrow at 741.4,
            // overlapping the label's box by a tenth of the arrow's width.
            if (hasRadar) radarRectTopLeft.x = labelRectTopLeft.x - 0.9f * radarRectTopLeft.width;
        }
        hv::Gui::label(labelRectTopLeft, msgTopLeft, style("GameLabelTopLeft"));
        if (hasRadar && radarTarget && radarFrom) {
            // Confines the rotation to the arrow; otherwise the counter lines would be turned as
            // well.
            hv::GuiMatrixScope saved;
            hv::Gui::rotateAroundPivot(myParam2Point.angleXZ, {radarRectTopLeft.x + radarCenter.x,
                                                               radarRectTopLeft.y + radarCenter.y});
            hv::Gui::drawTexture(radarRectTopLeft, RadarTexture);
        }
    }
    if (!RunState::isMissionRunning()) return;
    drawCounterLines();
}

void Write::drawCounterLines() {
    const float WR = Config::WidthRatio;
    hv::GuiStyle& left = style("GameLabelLeft");
    hv::GuiStyle& left2 = style("GameLabelLeft2");
    // Done once, as no operation clears this flag: these two styles are not touched by the
    // top-right labels.
    if (!initLabelLeft) {
        left.fontSize = fontSize(15);
        left2.fontSize = fontSize(13);
        left.padding.right = left2.padding.right = rounded(10);
        left.textColor = left2.textColor = hv::Color::white();
        initLabelLeft = true;
    }
    if (!Config::currentMISSION) return;
    CounterLines lines =
        counterLines(*Config::currentMISSION,
                     {Config::currentScore, Config::currentScore2, Config::winScore}, isFin);
    // An empty first line suppresses the second one too.
    if (lines.line1.empty()) return;

    hv::Vector2 size1 = hv::Gui::calcSize(lines.line1, left);
    hv::Vector2 wider = size1;
    if (!lines.line2.empty()) {
        hv::Vector2 size2 = hv::Gui::calcSize(lines.line2, left2);
        // Takes the wider line's whole size, height included, because both lines use the same box
        // dimensions.
        if (size2.x > size1.x) wider = size2;
    }
    const float pad = rounded(10);
    // Hangs below the objective label's last measured box, even while that label is hidden.
    labelRectLeft = {static_cast<float>(hv::Screen::width()) - (wider.x + pad),
                     labelRectTopLeft.y + labelRectTopLeft.height + 6 * Config::HeightRatio,
                     wider.x + pad, wider.y + 6 * WR};
    hv::Gui::setColor(lines.color1);
    hv::Gui::label(labelRectLeft, lines.line1, left);
    if (!lines.line2.empty()) {
        hv::Rect moved = labelRectLeft;
        moved.y += moved.height + WR;
        hv::Gui::setColor(lines.color2);
        hv::Gui::label(moved, lines.line2, left2);
    }
}

}  // namespace game
