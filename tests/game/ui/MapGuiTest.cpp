// The map on the map button: its layout for a screen, the mini map's window on the world, the
// car's arrow, the whole map's markers with their best ratings from the store, and the map
// standing aside while a mission is loaded or played.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/ui/MapGui.h"
#include "platform/ads/AdService.h"
#include "support/MissionWorldFixture.h"

namespace game::test {
namespace {

using hv::Rect;
using hv::Vector2;
using hv::Vector3;

hv::TextureRef flat(uint8_t shade) {
    return std::make_shared<hv::Texture>(4, 4, hv::Color32{shade, shade, shade, 255});
}

class MapWorld : public hv::test::MissionWorldTest {
protected:
    /// A world of 800 × 480 (or `W` × `H`) with markers of missions 2, 4 and 19 and the map on
    /// "MapButton" under "AllControls", started with a map button of side `side`.
    void buildMap(int W = 800, int H = 480, float side = 138.6f) {
        engine().screen().width = W;
        engine().screen().height = H;
        hv::prefs().setInt("mission_4", 2);
        hv::prefs().setInt("mission_19", 3);
        hv::test::TestWorldSpec spec;
        spec.carStart = {0, 1, 0};
        spec.markers = {{2, {-900, 0, -600}, {-900, 0, -590}, {-890, 0, -600}},
                        {4, {600, 0, -300}, {600, 0, -290}, {610, 0, -300}},
                        {19, {-300, 0, 450}, {-300, 0, 460}, {-290, 0, 450}}};
        spec.configure = [this, side](ManageMission&) {
            hv::GameObject* button =
                hv::createObject("MapButton", &hv::GameObject::find("AllControls")->transform());
            button->addComponent<GuiButtonRect>()->myRect = {0, 0, side, side};
            map_ = button->addComponent<MapGui>();
            map_->txtMap = flat(90);
            map_->txtPlayer = flat(250);
            map_->txtLevel = flat(200);
            map_->txtStarOn = flat(255);
            map_->txtStarOff = flat(40);
        };
        build(spec);
        map_->StartMe();
        run(0.1f);
    }

    MapGui& map() { return *map_; }
    hv::GuiSystem& gui() { return *hv::GuiSystem::current(); }

    /// Texture draws of `tex` in the last frame.
    std::vector<hv::GuiDrawCommand> drawsOf(const hv::TextureRef& tex) {
        std::vector<hv::GuiDrawCommand> out;
        for (const hv::GuiDrawCommand& c : gui().drawList())
            if (c.kind == hv::GuiDrawKind::Texture && c.texture == tex) out.push_back(c);
        return out;
    }

    void openWholeMap() {
        map().wholemapShow();
        run(0.2f);
        ASSERT_EQ(map().Step, MapGui::kWholeMap);
    }

    /// The car, turned to `yaw` and moved to `p`, seen by one GUI pass.
    void placeCar(const Vector3& p, float yaw = 0) {
        car().transform().setRotation(hv::Quaternion::euler(0, yaw, 0));
        car().transform().setPosition(p);
        h.step(1);
    }

    MapGui* map_ = nullptr;
};

struct LayoutCase {
    const char* name;
    int W, H;
    float side;       // the map button's
    float wholeSide;  // expected
};

class MapLayout : public MapWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MapLayout, MiniMapInTheTopRightCornerWholeMapAtMostTheScreenHeight) {
    const LayoutCase& c = GetParam();
    buildMap(c.W, c.H, c.side);
    const MapGui& m = map();
    EXPECT_NEAR(m.wMiniMap, c.side, 1e-3f);
    EXPECT_NEAR(m.wWholeMap, c.wholeSide, 1e-3f);
    const Rect expectMap{static_cast<float>(c.W) - c.side, 0, c.side, c.side};
    EXPECT_NEAR(m.rectMap.x, expectMap.x, 1e-3f);
    EXPECT_EQ(m.rectMap.y, 0);
    EXPECT_NEAR(m.rectMap.width, c.side, 1e-3f);
    // The arrow: a tenth of the mini map, at its centre.
    EXPECT_NEAR(m.rectMiniPlayer.width, 0.1f * c.side, 1e-3f);
    EXPECT_NEAR(m.centerPlayer.x, expectMap.center().x, 1e-3f);
    EXPECT_NEAR(m.centerPlayer.y, expectMap.center().y, 1e-3f);
    EXPECT_NEAR(m.rectMiniPlayer.center().x, m.centerPlayer.x, 1e-3f);
    EXPECT_NEAR(m.wWholeLevel, 0.05f * c.wholeSide, 1e-3f);
    EXPECT_NEAR(m.wStar, 0.03f * c.wholeSide, 1e-3f);
    EXPECT_NEAR(m.ratioMap2D3D, c.wholeSide / 3000, 1e-6f);

    openWholeMap();
    EXPECT_NEAR(m.rectMap.x, static_cast<float>(c.W) - c.wholeSide, 1e-3f);
    EXPECT_LE(m.rectMap.yMax(), static_cast<float>(c.H) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapLayout,
                         ::testing::Values(LayoutCase{"phone_800x480", 800, 480, 138.6f, 457.38f},
                                           LayoutCase{"desktop_1280x720", 1280, 720, 98.05f,
                                                      323.565f},
                                           // 3.3 × 224 would not fit: as tall as the screen.
                                           LayoutCase{"wide_low_1600x480", 1600, 480, 224, 480}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MapWorld, MiniMapShowsTheImageAroundTheCar) {
    buildMap();
    struct Case {
        Vector3 car;
        float u, v;  // expected window origin
    };
    // Zoom 0.3: the window is 0.3 of the image, centred on x/3000 + 0.5, z/3000 + 0.5.
    const Case cases[] = {{{0, 5, 0}, 0.35f, 0.35f},         {{-1500, 5, -1500}, -0.15f, -0.15f},
                          {{1500, 5, 1500}, 0.85f, 0.85f},   {{-1500, 5, 1500}, -0.15f, 0.85f},
                          {{1500, 5, -1500}, 0.85f, -0.15f}, {{750, 5, -300}, 0.6f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.car.x << "," << c.car.z);
        placeCar(c.car);
        const auto draws = drawsOf(map().txtMap);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].texCoords.x, c.u, 1e-4f);
        EXPECT_NEAR(draws[0].texCoords.y, c.v, 1e-4f);
        EXPECT_NEAR(draws[0].texCoords.width, 0.3f, 1e-6f);
        EXPECT_NEAR(draws[0].rect.x, map().rectMap.x, 1e-4f);
    }
}

TEST_F(MapWorld, ArrowTurnsClockwiseOnScreenWithTheHeading) {
    buildMap();
    for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
        SCOPED_TRACE(yaw);
        placeCar({100, 5, 100}, yaw);
        const auto draws = drawsOf(map().txtPlayer);
        ASSERT_EQ(draws.size(), 1u);
        // The tip of the arrow picture (top middle) seen on screen, from the arrow's centre:
        // north up, east to the right, as the map image lies.
        const Rect& r = draws[0].rect;
        const Vector3 centre = draws[0].matrix.multiplyPoint({r.center().x, r.center().y, 0});
        const Vector3 tip = draws[0].matrix.multiplyPoint({r.center().x, r.yMin(), 0});
        const Vector2 dir = Vector2{tip.x - centre.x, tip.y - centre.y}.normalized();
        const float a = yaw * 3.14159265f / 180;
        EXPECT_NEAR(dir.x, std::sin(a), 1e-4f);
        EXPECT_NEAR(dir.y, -std::cos(a), 1e-4f);
        EXPECT_NEAR(centre.x, map().centerPlayer.x, 1e-3f) << "turns about its own centre";
    }
}

TEST_F(MapWorld, WholeMapShowsEveryMarkerWithItsNumberAndItsBestRatingFromTheStore) {
    buildMap();
    placeCar({300, 5, -600}, 90);
    openWholeMap();
    const MapGui& m = map();
    ASSERT_EQ(drawsOf(m.txtMap).size(), 1u);
    EXPECT_EQ(drawsOf(m.txtMap)[0].texCoords.width, 1) << "the whole image";
    const auto markers = drawsOf(m.txtLevel);
    ASSERT_EQ(markers.size(), 3u);
    const Rect window = m.rectMap;
    for (const hv::GuiDrawCommand& c : markers) {
        EXPECT_TRUE(window.contains(c.rect.center())) << c.rect.x << "," << c.rect.y;
    }
    // Mission 4 at (600, -300): right of and below the map's centre.
    const StartMission* four = nullptr;
    for (const hv::Ref<StartMission>& s : manager().allMission)
        if (s.get() && s.get()->ID == 4) four = s.get();
    ASSERT_NE(four, nullptr);
    const Vector2 at = m.wholeMapPoint(four->transform().position());
    EXPECT_NEAR(at.x, window.center().x + 600 * m.ratioMap2D3D, 1e-3f);
    EXPECT_NEAR(at.y, window.center().y + 300 * m.ratioMap2D3D, 1e-3f);
    EXPECT_TRUE(gui().findText(std::to_string(four->nbMission)) != nullptr);

    // Stars per marker, left to right lit at 1, 2 and 3: mission 4 has 2, 19 has 3, 2 none.
    const auto on = drawsOf(m.txtStarOn);
    const auto off = drawsOf(m.txtStarOff);
    EXPECT_EQ(on.size(), 2u + 3u);
    EXPECT_EQ(off.size(), 1u + 3u);
    const Rect r4 = m.markerRect({four->transform().position(), 4, four->nbMission});
    Rect stars[3];
    m.starRects(r4, stars);
    auto litAt = [&](const Rect& s) {
        for (const auto& c : on)
            if (std::fabs(c.rect.x - s.x) < 1e-3f && std::fabs(c.rect.y - s.y) < 1e-3f) return true;
        return false;
    };
    EXPECT_TRUE(litAt(stars[0]));
    EXPECT_TRUE(litAt(stars[1]));
    EXPECT_FALSE(litAt(stars[2]));
    EXPECT_LT(stars[0].x, stars[1].x);
    EXPECT_NEAR(stars[1].center().x, r4.center().x, 1e-3f);

    // Mission 19's marker sits 0.3 of its size left of its place.
    const Rect r19 = m.markerRect({{-300, 0, 450}, 19, 0});
    EXPECT_NEAR(r19.center().x, m.wholeMapPoint({-300, 0, 450}).x - 0.3f * m.wWholeLevel, 1e-3f);

    // The car's arrow at its place on the whole map.
    const auto arrow = drawsOf(m.txtPlayer);
    ASSERT_EQ(arrow.size(), 1u);
    const Vector2 carAt = m.wholeMapPoint(car().transform().position());
    EXPECT_NEAR(arrow[0].rect.center().x, carAt.x, 1e-3f);
    EXPECT_NEAR(arrow[0].rect.width, m.wWholePlayer, 1e-3f);

    // A better rating written by a win shows once the table is read again.
    hv::prefs().setInt("mission_2", 1);
    manager().refreshStarTable();
    h.step(1);
    EXPECT_EQ(drawsOf(m.txtStarOn).size(), 2u + 3u + 1u);
}

TEST_F(MapWorld, WithMissionsSwitchedOffTheWholeMapShowsOnlyTheImageAndTheCar) {
    buildMap();
    ads::service().setRemoteSwitch(302, false);
    openWholeMap();
    EXPECT_EQ(drawsOf(map().txtMap).size(), 1u);
    EXPECT_EQ(drawsOf(map().txtPlayer).size(), 1u);
    EXPECT_TRUE(drawsOf(map().txtLevel).empty());
    EXPECT_TRUE(drawsOf(map().txtStarOn).empty());
    EXPECT_TRUE(drawsOf(map().txtStarOff).empty());
}

TEST_F(MapWorld, GrowsFromTheCornerInATenthOfASecondAndShrinksBack) {
    buildMap();
    const float mini = map().wMiniMap, whole = map().wWholeMap;
    map().wholemapShow();
    h.step(3);  // 0.05 s: half way
    EXPECT_EQ(map().Step, MapGui::kGrowing);
    EXPECT_GT(map().currentW, mini);
    EXPECT_LT(map().currentW, whole);
    EXPECT_TRUE(drawsOf(map().txtLevel).empty()) << "markers wait for the whole map";
    EXPECT_NEAR(map().rectMap.xMax(), 800, 1e-3f);
    run(0.1f);
    EXPECT_EQ(map().Step, MapGui::kWholeMap);
    EXPECT_EQ(map().currentW, whole);
    map().wholemapHide();
    run(0.15f);
    EXPECT_EQ(map().Step, MapGui::kMiniMap);
    EXPECT_EQ(map().currentW, mini);
    EXPECT_NEAR(map().rectMap.xMax(), 800, 1e-3f);
}

TEST_F(MapWorld, StandsAsideWhileAMissionIsLoadedOrPlayed) {
    buildMap();
    ASSERT_EQ(drawsOf(map().txtMap).size(), 1u);
    manager().PreLaunchMission(&marker(1));
    run(ManageMission::kLoadingDelay + 0.2f);
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_TRUE(drawsOf(map().txtMap).empty()) << "hidden with the controls while loading";

    manager().onClickLaunchMission();
    run(0.1f);
    ASSERT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_FALSE(map().isActive);
    EXPECT_TRUE(drawsOf(map().txtMap).empty()) << "the controls are back, the map is not";
    map().wholemapShow();
    run(0.2f);
    EXPECT_EQ(map().Step, MapGui::kMiniMap) << "requests are ignored during the mission";

    // The window changes size during the mission: the layout starts the map again, hidden.
    map().StartMe();
    EXPECT_FALSE(map().isActive);

    manager().onClickAbortMission();
    run(0.1f);
    EXPECT_TRUE(map().isActive);
    EXPECT_EQ(drawsOf(map().txtMap).size(), 1u);
}

}  // namespace
}  // namespace game::test
