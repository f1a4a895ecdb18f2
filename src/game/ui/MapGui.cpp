/*
 * Draws the map in the top right corner, either as a small window that follows the car or as the
 * whole map with mission markers and star ratings. StartMe() derives the sizes from the map
 * button's rectangle, changeSize() starts a transition, update() moves the width between the two
 * sizes, and onGUI() picks the drawing by the current step. Car and marker positions go through
 * one world-to-map scale, based on the full-size map.
 */
#include "game/ui/MapGui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/ui/GameStyle.h"

namespace game {

namespace {
constexpr int kGuiDepth = 2;
constexpr int kLeftShiftedA = 19, kLeftShiftedB = 20;
}  // namespace

// Looks up only what is still unset, so it can run again when partners appear later.
void MapGui::findPartners() {
    if (!playerPosition) playerPosition = hv::GameObject::find("Player");
    if (!manageMission) manageMission = PartnerRef<MissionBoard>::find("Missions");
    if (!myButton) myButton = gameObject().getComponent<GuiButtonRect>();
}

void MapGui::readMarkers() {
    const MissionBoard* board = manageMission.get();
    if (!board) return;
    allLevelPositions = board->mapMarkers();
    // The number texts are built here once instead of at each draw, and stay parallel to the
    // markers by index. Without a board the earlier lists are kept.
    numbers_.clear();
    for (const MapMarker& m : allLevelPositions)
        numbers_.push_back(std::to_string(m.nbMission));
}

void MapGui::StartMe() {
    initFont = false;
    // The layout starts the map again when the window changes size: a mission that hid the
    // map keeps it hidden.
    if (!setUp_) isActive = true;
    setUp_ = true;
    findPartners();
    readMarkers();
    const float H = static_cast<float>(hv::Screen::height());
    const float W = static_cast<float>(hv::Screen::width());
    wMiniMap = myButton ? myButton->myRect.width : 0;
    // A button 138.6 wide asks for a whole map of 457.4; a screen 400 high limits that to 400. The
    // marker and arrow sizes below scale with the result.
    wWholeMap = std::min(H, 3.3f * wMiniMap);
    currentW = wMiniMap;
    wMiniPlayer = 0.1f * wMiniMap;
    wWholePlayer = wWholeLevel = 0.05f * wWholeMap;
    wStar = 0.6f * wWholeLevel;
    ratioMap2D3D = wWholeMap / kWorldSide;
    // A restart always returns to the small map, even from the whole map or halfway through a
    // transition.
    Step = kMiniMap;
    ZoomMiniMapDIV2 = ZoomMiniMap / 2;

    rectMap = {W - wMiniMap, 0, wMiniMap, wMiniMap};
    rectMiniPlayer = {rectMap.x + (wMiniMap - wMiniPlayer) / 2, (wMiniMap - wMiniPlayer) / 2,
                      wMiniPlayer, wMiniPlayer};
    // The arrow stays in the middle of the small map while the map moves under it, so its pivot is
    // fixed here.
    centerPlayer = {rectMiniPlayer.x + wMiniPlayer / 2, rectMiniPlayer.y + wMiniPlayer / 2};
    rectMiniMap = {0, 0, ZoomMiniMap, ZoomMiniMap};
}

void MapGui::start() {
    // The layout starts the map while the scene wakes up: the car and the markers' numbers
    // may come after it.
    findPartners();
    readMarkers();
}

void MapGui::changeSize(int step) {
    if (!isActive) return;
    Step = step;
    timeStep = 0;
    // Starting from the current width lets a reversal halfway carry on from there without a jump.
    wFrom = currentW;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void MapGui::wholemapShow() {
    changeSize(kGrowing);
}

void MapGui::wholemapHide() {
    changeSize(kShrinking);
}

void MapGui::update() {
    if (Step != kGrowing && Step != kShrinking) return;
    // timeStep runs from 0 to 1, so a transition lasts 1 / Speed seconds.
    timeStep += hv::Time::deltaTime() * Speed;
    const float target = Step == kGrowing ? wWholeMap : wMiniMap;
    if (timeStep >= 1) {
        currentW = target;
        Step = Step == kGrowing ? kWholeMap : kMiniMap;
    } else {
        // Halfway from 100 to 300 the width is 200. The rectangle below is rebuilt from it with
        // the right edge and the top held in place.
        currentW = wFrom + (target - wFrom) * timeStep;
    }
    rectMap = {static_cast<float>(hv::Screen::width()) - currentW, 0, currentW, currentW};
}

hv::Rect MapGui::miniMapWindow(const hv::Vector3& car) const {
    // Without a map button the sizes are zero, and this avoids dividing by them.
    if (wWholeMap <= 0) return rectMiniMap;
    // Texture coordinates run from 0 to 1 with the world origin at 0.5. A car at a quarter of
    // kWorldSide along x centres the window on 0.75, and half the zoom is taken off to get its
    // corner.
    return {(ratioMap2D3D * car.x + wWholeMap / 2) / wWholeMap - ZoomMiniMapDIV2,
            (ratioMap2D3D * car.z + wWholeMap / 2) / wWholeMap - ZoomMiniMapDIV2, ZoomMiniMap,
            ZoomMiniMap};
}

// z is negated because GUI y grows downwards, unlike the texture coordinates of the small map. The
// scale is that of the full size, so the points fit only once the map has finished growing.
hv::Vector2 MapGui::wholeMapPoint(const hv::Vector3& p) const {
    return {rectMap.x + ratioMap2D3D * p.x + wWholeMap / 2,
            rectMap.y + ratioMap2D3D * -p.z + wWholeMap / 2};
}

hv::Rect MapGui::markerRect(const MapMarker& m) const {
    const hv::Vector2 c = wholeMapPoint(m.position);
    float x = c.x - wWholeLevel / 2;
    // These two markers move left by 0.3 of their width: 6 pixels for a marker 20 wide.
    if (m.ID == kLeftShiftedA || m.ID == kLeftShiftedB) x -= 0.3f * wWholeLevel;
    return {x, c.y - wWholeLevel / 2, wWholeLevel, wWholeLevel};
}

// Centres a row of three under the number: for a marker 20 wide centred on x 100, the stars are 12
// wide and start at 82, 94 and 106, so the row overhangs the marker.
void MapGui::starRects(const hv::Rect& marker, hv::Rect out[3]) const {
    const float centre = marker.x + marker.width / 2;
    const float y = marker.y + 0.6f * marker.height;
    for (int i = 0; i < 3; ++i)
        out[i] = {centre + (static_cast<float>(i) - 1.5f) * wStar, y, wStar, wStar};
}

float MapGui::heading(const hv::Transform& t) {
    const hv::Vector3 f = t.forward();
    // A direction pointing almost straight up or down has no usable ground part, so the yaw angle
    // is taken instead. Otherwise +z gives 0 degrees and +x gives 90.
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return t.eulerAngles().y;
    return std::atan2(f.x, f.z) * hv::mathf::RAD2DEG;
}

void MapGui::onGUI() {
    if (!isActive) return;
    hv::Gui::setDepth(kGuiDepth);
    hv::Gui::setSkin(Config::guiskin);
    // The font is scaled on the first pass after StartMe(), which clears the flag so that a resize
    // sets it again.
    if (!initFont) {
        setGameFontSize("GameLabelMission", scaledFontSize(10));
        initFont = true;
    }
    const hv::GameObject* car = playerPosition.get();
    if (Step == kMiniMap || Step == kShrinking)
        drawMiniMap(car);
    else
        drawWholeMap(car);
}

void MapGui::drawMiniMap(const hv::GameObject* car) {
    // Without a car the window stays where it last was.
    if (car) rectMiniMap = miniMapWindow(car->transform().position());
    hv::Gui::drawTextureWithTexCoords(rectMap, txtMap, rectMiniMap);
    if (!car) return;
    // Limits the rotation to the arrow; the matrix returns to its earlier state when the scope
    // ends.
    hv::GuiMatrixScope keep;
    hv::Gui::rotateAroundPivot(heading(car->transform()), centerPlayer);
    hv::Gui::drawTexture(rectMiniPlayer, txtPlayer);
}

void MapGui::drawWholeMap(const hv::GameObject* car) {
    hv::Gui::drawTexture(rectMap, txtMap);
    // Markers and arrow wait for the full size, because their positions do not follow the growing
    // width.
    if (Step != kWholeMap) return;
    if (missionsSwitchedOn()) {
        const MissionBoard* board = manageMission.get();
        hv::Rect stars[3];
        for (size_t i = 0; i < allLevelPositions.size() && i < numbers_.size(); ++i) {
            const MapMarker& m = allLevelPositions[i];
            const hv::Rect r = markerRect(m);
            hv::Gui::drawTexture(r, txtLevel);
            hv::Gui::label({r.x, r.y + 0.1f * r.height, r.width, wStar}, numbers_[i],
                           "GameLabelMission");
            // Ratings go by the marker's ID, not by the number printed on it. Without a board all
            // three stars are drawn unlit.
            const int rating = board ? board->bestRating(m.ID) : 0;
            starRects(r, stars);
            for (int k = 0; k < 3; ++k)
                hv::Gui::drawTexture(stars[k], rating >= k + 1 ? txtStarOn : txtStarOff);
        }
    }
    if (!car) return;
    const hv::Vector2 c = wholeMapPoint(car->transform().position());
    const hv::Rect arrow{c.x - wWholePlayer / 2, c.y - wWholePlayer / 2, wWholePlayer,
                         wWholePlayer};
    hv::GuiMatrixScope keep;
    hv::Gui::rotateAroundPivot(heading(car->transform()), c);
    hv::Gui::drawTexture(arrow, txtPlayer);
}

}  // namespace game
