#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/core/HudPort.h"
#include "game/core/Param2Point.h"

namespace hv {
class GuiSkin;
struct GuiStyle;
}  // namespace hv

namespace game {

/// The in-game HUD on "Main Camera": every other in-game component puts text on the screen
/// through it. Its GUI pass draws at most one of three top-right labels (pause, mission result,
/// objective), the full-width limit banner, the guidance arrow beside the objective label and
/// the two counter lines of the running mission, read from Config each pass. In races its frame
/// update also raises the wrong-way banner.
class Write : public HudPort {
public:
    // --- Operations ---

    /// Shows the objective label `msg`: colour 2 green, 1 red, 0 white, any other keeps the
    /// previous one; `radar` asks for the guidance arrow, which points at "Beacon" when such an
    /// object exists. Arms the wrong-way detection in races.
    void ecrireTopLeft(const std::string& msg, int color, bool radar) override;
    /// Points the arrow at `target` (the next checkpoint).
    void changeBeacon(hv::GameObject* target) override;
    /// Shows (`write`) or hides the limit banner, keeping `msg` as its text.
    void ecrireLimit(bool write, const std::string& msg) override;
    /// Shows the mission label `msg` (red unless `color` is 0), with the pending failure
    /// explanation on a second line.
    void ecrireMission(const std::string& msg, int color) override;
    /// Shows the pause label.
    void ecrirePause();
    /// Hides the pause label; the mission and objective labels set up their looks again.
    void clearPause();
    /// The follow mission has its final score.
    void changeTextFin();
    /// Hides everything that belongs to a mission (labels, banner, wrong-way detection,
    /// failure explanation, final-score state). The arrow's wish and target, the pause label
    /// and the wrong-way timer stay.
    void Clear() override;

    // --- Public fields ---

    /// Box of the counter lines, recomputed in every pass that draws them.
    hv::Rect labelRectLeft;
    // hasFailedExplication and failedExplication come from HudPort.

    // --- Read access for the game's tools and tests ---

    bool isAlertActive() const { return activeAlert; }
    float alertTimer() const { return beginCountAlert; }
    /// The latest bearing from the car to the arrow's target, degrees, positive to the right.
    float bearing() const { return myParam2Point.angleXZ; }
    const hv::Rect& arrowRect() const { return radarRectTopLeft; }
    const hv::TextureRef& arrowTexture() const { return RadarTexture; }
    /// What the arrow points at (nullptr for nothing or a destroyed target).
    const hv::GameObject* arrowTarget() const { return radarTarget.get(); }
    /// The arrow is wanted beside the objective label.
    bool arrowWanted() const { return hasRadar; }

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

private:
    enum class TopRight { Pause, Mission, Objective };
    std::shared_ptr<hv::GuiSkin> skin();
    hv::GuiStyle& style(const char* name);
    /// The box rule of the three top-right labels.
    hv::Rect setUpTopRight(TopRight which, const std::string& text);
    void drawMissionScene();
    void drawCounterLines();
    void wrongWay(float angle);

    std::string msgTopLeft;
    std::string msgMission;
    hv::Color colorTopLeft = hv::Color::white();
    bool isPause = false;
    hv::Rect labelRectTopLeft, labelRectMission, labelRectPause;
    hv::Rect radarRectTopLeft;
    bool labelTopLeft = false;
    bool initLabelTopLeft = false, initLabelLeft = false, initPause = false,
         initLabelMission = false;
    bool labelMission = false;
    hv::Color colorMission = hv::Color::white();
    hv::Color colorRouge{0.88f, 0, 0, 1};
    hv::Color colorVert{0, 0.88f, 0, 1};
    hv::TextureRef RadarTexture;
    bool hasRadar = false;
    hv::Vector2 radarCenter;
    hv::Ref<hv::GameObject> radarTarget;
    hv::Ref<hv::GameObject> radarFrom;
    Param2Point myParam2Point;
    bool isFin = false;
    bool labelLimit = false;
    bool radarAlert = false;
    float beginCountAlert = 0;
    bool activeAlert = false;
    std::string msgLimit;

    std::shared_ptr<hv::GuiSkin> ownSkin_;  // only when the game's skin is not loaded
};

}  // namespace game
