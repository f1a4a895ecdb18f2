#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/MapActivity.h"
#include "game/core/MissionBoard.h"
#include "game/core/PartnerRef.h"
#include "game/core/PlayerLinks.h"
#include "game/player/GuiButtonRect.h"
#include "game/ui/MapStart.h"

namespace hv {
class Transform;
}

namespace game {

/// The world map on "MapButton": a square mini map in the top-right corner, centred on the
/// player's car with the car's arrow turned to its heading, that grows on request into the
/// whole map with every mission marker, its number, its best rating as three stars and the
/// car's arrow at its place. The control layout starts it once the map button is placed; the
/// car's commands open and close the whole map; the mission manager hides it during missions.
///
/// The map image covers the 3000-unit square centred on the world origin, +x to the right and
/// +z up.
class MapGui : public WholeMapView, public MapStart, public MapActivity {
public:
    /// Values of `Step`.
    static constexpr int kMiniMap = 0, kGrowing = 1, kShrinking = 2, kWholeMap = 3;
    /// Side of the world square the map image shows (world units).
    static constexpr float kWorldSide = 3000;

    hv::TextureRef txtMap;      ///< set in the scene: the square map image
    hv::TextureRef txtPlayer;   ///< set in the scene: the car's arrow, pointing up
    hv::TextureRef txtLevel;    ///< set in the scene: a mission marker
    hv::TextureRef txtStarOn;   ///< set in the scene
    hv::TextureRef txtStarOff;  ///< set in the scene
    float Speed = 10;           ///< set in the scene: grow and shrink rate (1 / seconds)
    float ZoomMiniMap = 0.3f;   ///< set in the scene: share of the image the mini map shows
    float ZoomMiniMapDIV2 = 0.15f;
    /// Where the map is drawn, GUI pixels (top-left origin, y down).
    hv::Rect rectMap;
    hv::Rect rectMiniPlayer;
    /// The window of the image the mini map shows, texture coordinates (origin bottom-left).
    hv::Rect rectMiniMap;
    float wMiniMap = 0, wWholeMap = 0, wFrom = 0, currentW = 0;
    float wMiniPlayer = 0, wWholePlayer = 0, wWholeLevel = 0, wStar = 0;
    hv::Vector2 centerPlayer;
    int Step = kMiniMap;
    float timeStep = 0;
    float ratioMap2D3D = 0;  ///< pixels of the whole map per world unit
    bool initFont = false;
    hv::Ref<hv::GameObject> playerPosition;
    std::vector<MapMarker> allLevelPositions;
    PartnerRef<MissionBoard> manageMission;
    hv::Ref<GuiButtonRect> myButton;

    /// Sets the map up from the map button's rectangle (the control layout calls it).
    void StartMe() override;
    /// Grows into the whole map (ignored while the map is not active).
    void wholemapShow() override;
    /// Shrinks back to the mini map (ignored while the map is not active).
    void wholemapHide() override;

    /// The window of the image the mini map shows around world point `car`.
    hv::Rect miniMapWindow(const hv::Vector3& car) const;
    /// Where world point `p` lies on the whole map drawn in rectMap, GUI pixels.
    hv::Vector2 wholeMapPoint(const hv::Vector3& p) const;
    /// The marker square of `m` on the whole map (missions 19 and 20 sit a little to the left,
    /// off their neighbours).
    hv::Rect markerRect(const MapMarker& m) const;
    /// The star squares under a marker square, left to right, lit at ratings 1, 2 and 3.
    void starRects(const hv::Rect& marker, hv::Rect out[3]) const;
    /// Heading of `t` in degrees, clockwise from +z seen from above: the arrow's turn on screen.
    static float heading(const hv::Transform& t);

    void start() override;
    void update() override;
    void onGUI() override;

private:
    void changeSize(int step);
    void findPartners();
    void readMarkers();
    void drawMiniMap(const hv::GameObject* car);
    void drawWholeMap(const hv::GameObject* car);

    std::vector<std::string> numbers_;
    bool setUp_ = false;  // the markers' numbers as drawn, made once
};

}  // namespace game
