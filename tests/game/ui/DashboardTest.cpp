// The dashboard (ToolBoard, ToolSpeed) and the trip saver (UIActive): the trip and the fuel
// follow the free drive only, stored values a player could not have made load as sound ones,
// and the saver writes what was driven at every moment the player can leave.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "content/ui/GuiControlBuilder.h"
#include "engine/core/Api.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/MissionBoard.h"
#include "game/core/RunState.h"
#include "game/player/CarPhysics.h"
#include "game/ui/ToolBoard.h"
#include "game/ui/ToolSpeed.h"
#include "game/ui/UIActive.h"

namespace game::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/// Stands in for the mission manager on "Missions": counts refuel stops.
class RecordingBoard : public hv::Component, public MissionBoard {
public:
    int refuels = 0;
    std::vector<MapMarker> mapMarkers() const override { return {}; }
    int bestRating(int) const override { return 0; }
    void LoadingRefuel() override { ++refuels; }
};

// SetUp() makes only the car and the mission board. The dashboard is left to makeDashboard(),
// because it reads the store and places itself when it is created, so a test must write its prefs
// or set the screen size before that call.
class Dashboard : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        car_ = player()->addComponent<CarPhysics>();
        board_ = hv::createObject("Missions")->addComponent<RecordingBoard>();
    }

    /// The dashboard as the world makes it (under the control layout for the screen as it is
    /// now), after one frame. It loads the stored values at creation.
    ToolBoard& makeDashboard() {
        content::buildGuiControl();  // the pause button the plates hang under
        hv::GameObject* dash = hv::createObject("Dashboard");
        tool_ = dash->addComponent<ToolBoard>();
        // Each slot gets a texture object of its own, since drawsOf() tells draws apart by
        // comparing texture references. One shared texture would mix up the frame, the fill and
        // the plates.
        for (hv::TextureRef* t :
             {&tool_->JaugeWater, &tool_->JaugeFill, &tool_->SpeedTxt, &tool_->DistTxt})
            *t = std::make_shared<hv::Texture>(4, 4, hv::Color32{200, 200, 200, 255});
        speed_ = dash->addComponent<ToolSpeed>();
        h.step(1);
        return *tool_;
    }

    // The two casts select the setForTests() overload, one for the run step and one for the
    // mission step. Speed and both steps stay as set after the call, so a later runFor() goes on
    // under the same conditions.
    void drive(float speed, int step, int missionStep, float seconds) {
        car_->Speed = speed;
        RunState::setForTests(static_cast<Step>(step));
        RunState::setForTests(static_cast<MissionStep>(missionStep));
        h.runFor(seconds);
    }

    /// The texture draws of `tex` in the last frame, back to front.
    std::vector<const hv::GuiDrawCommand*> drawsOf(const hv::TextureRef& tex) const {
        // The pointers lead into the draw list of the frame just drawn, so tests use them before
        // they step again.
        std::vector<const hv::GuiDrawCommand*> out;
        for (const hv::GuiDrawCommand& c : hv::GuiSystem::current()->drawList())
            if (c.kind == hv::GuiDrawKind::Texture && c.texture == tex) out.push_back(&c);
        return out;
    }
    // Gives the rearmost draw when a texture is drawn more than once, and null when it was not
    // drawn at all, which the tests read as "not shown".
    const hv::GuiDrawCommand* drawOf(const hv::TextureRef& tex) const {
        const auto all = drawsOf(tex);
        return all.empty() ? nullptr : all.front();
    }

    CarPhysics* car_ = nullptr;
    RecordingBoard* board_ = nullptr;
    ToolBoard* tool_ = nullptr;
    ToolSpeed* speed_ = nullptr;
};

struct DriveCase {
    const char* name;
    int step, missionStep;
    float speed;
    // Worked out as 0.003 × |speed| × 10 s: a speed of 20 covers 200 units and gives 0.6 km, and
    // -10 covers 100 units and gives 0.3 km.
    float expectedKm;  // after 10 s
};

class TripGrowth : public Dashboard, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(TripGrowth, AddsThreeThousandthsOfTheDistanceOnlyInFreeDrive) {
    const DriveCase& c = GetParam();
    ToolBoard& tool = makeDashboard();
    const float fuelBefore = tool.FillFuelCL;
    // Set after makeDashboard(), since loading replaces the trip with the stored one. Starting
    // from 2 instead of 0 also shows that driving adds to the trip and does not overwrite it.
    Config::DistanceKM = 2;
    drive(c.speed, c.step, c.missionStep, 10);
    // 10 s of frames of 1/60 s: within one frame of the exact figure.
    EXPECT_NEAR(Config::DistanceKM - 2, c.expectedKm, 0.003f * std::fabs(c.speed) / 60 + 1e-4f);
    // The tank empties with the trip: 30 km a tankful.
    EXPECT_NEAR(fuelBefore - tool.FillFuelCL, c.expectedKm / ToolBoard::kFullTankKm, 1e-4f);
}

// Free drive needs stepInGame and mstepNone together. Each of the last three rows changes just one
// of the two at full test speed and expects no growth, so neither condition can be dropped
// unnoticed. The row names become part of the test names and must be unique, made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, TripGrowth,
    ::testing::Values(
        DriveCase{"free_drive", Config::stepInGame, Config::mstepNone, 20, 0.6f},
        DriveCase{"reversing_counts_too", Config::stepInGame, Config::mstepNone, -10, 0.3f},
        DriveCase{"mission_running", Config::stepInGame, Config::mstepInGame, 20, 0},
        DriveCase{"waiting_for_throttle", Config::stepInGameButNotReady, Config::mstepNone, 20, 0},
        DriveCase{"paused", Config::stepPause, Config::mstepNone, 20, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct StoredCase {
    const char* name;
    float fuel, trip, top;
    float loadedFuel, loadedTrip, loadedTop;
    // True where the unusable tank is replaced in the store as well as in memory. An overfull tank
    // is the odd one: 2.5 loads as 1, yet the store keeps 2.5.
    bool fuelRewritten;
};

class StoredValues : public Dashboard, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, LoadAsValuesAPlayerCouldHaveMade) {
    const StoredCase& c = GetParam();
    // The store is filled before makeDashboard(), because the values are read once at creation.
    hv::prefs().setFloat("fuel", c.fuel);
    hv::prefs().setFloat("distancekm", c.trip);
    hv::prefs().setFloat("maxspeed", c.top);
    ToolBoard& tool = makeDashboard();
    EXPECT_EQ(tool.FillFuelCL, c.loadedFuel);
    EXPECT_EQ(Config::DistanceKM, c.loadedTrip);
    EXPECT_EQ(Config::MaxSpeed, c.loadedTop);
    // The default of -7 matches none of the expected values, so a missing key fails the test
    // instead of passing as a stored number.
    const float storedFuel = hv::prefs().getFloat("fuel", -7);
    if (c.fuelRewritten)
        EXPECT_EQ(storedFuel, 1.f) << "a refilled tank is written back";
    else
        EXPECT_TRUE(storedFuel == c.fuel || (std::isnan(storedFuel) && std::isnan(c.fuel)));
}

// The three values are judged one by one: in "empty_tank" the fuel of 0 becomes a full tank while
// the trip and top speed of 1 are kept. Negative, NaN and infinite trips and top speeds load as 0,
// whereas a tank that is unusable in the same way loads as 1.
INSTANTIATE_TEST_SUITE_P(
    Store, StoredValues,
    ::testing::Values(StoredCase{"sound", 0.4f, 12.5f, 30, 0.4f, 12.5f, 30, false},
                      StoredCase{"empty_tank", 0, 1, 1, 1, 1, 1, true},
                      StoredCase{"negative", -0.5f, -3, -2, 1, 0, 0, true},
                      StoredCase{"not_a_number", kNaN, kNaN, kNaN, 1, 0, 0, true},
                      StoredCase{"infinite", kInf, kInf, kInf, 1, 0, 0, true},
                      StoredCase{"overfull_tank", 2.5f, 0, 0, 1, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Dashboard, AnEmptyTankRefillsSavesTheTripAndStartsTheRefuelStopOnce) {
    hv::prefs().setFloat("fuel", 0.001f);
    ToolBoard& tool = makeDashboard();
    hv::GameObject* canvas = hv::createObject("Canvas");
    tool.tripSave = canvas->addComponent<UIActive>();
    tool.tripSave->myTool = &tool;
    // The canvas is off during the drive, as it is between dialogs, so the save expected below has
    // to come about through tool.tripSave without the test switching the canvas on.
    canvas->setActive(false);
    // 40 units/s burn 0.004 of the tank a second: empty after a quarter of a second.
    drive(40, Config::stepInGame, Config::mstepNone, 0.5f);
    // The board only counts the call and leaves the run state alone, so the car drives on in free
    // drive for the second quarter of a second. That burns about 0.001 of the new tank, hence a
    // level just under 1 here, while the store still holds the exact 1 written at the refill. A
    // count of 1 shows that the stop is not requested again on the frames that follow.
    EXPECT_EQ(board_->refuels, 1);
    EXPECT_GT(tool.FillFuelCL, 0.99f);
    EXPECT_EQ(hv::prefs().getFloat("fuel", 0), 1.f);
    EXPECT_GT(hv::prefs().getFloat("distancekm", 0), 0.f) << "the trip up to the stop is kept";
    // The manager's stop leaves free drive; nothing is burnt or counted there.
    RunState::setForTests(Step::Refuel);
    // The speed of 40 set by drive() is not reset, so only the changed step can keep the trip from
    // growing during the next second.
    const float trip = Config::DistanceKM;
    h.runFor(1);
    EXPECT_EQ(board_->refuels, 1);
    EXPECT_EQ(Config::DistanceKM, trip);
}

TEST_F(Dashboard, SpeedAlwaysShownFuelAndTripOnlyInFreeDrive) {
    ToolBoard& tool = makeDashboard();
    car_->Speed = 20;  // × 3.1 = 62 km/h
    Config::DistanceKM = 12.25f;
    tool.FillFuelCL = 0.5f;
    // Only the mission step changes between the rounds. The speed plate and the bottom readout
    // must survive all three, while the fuel gauge and the trip plate must vanish as soon as a
    // mission is loading or running.
    for (int missionStep : {Config::mstepNone, Config::mstepLoading, Config::mstepInGame}) {
        SCOPED_TRACE(missionStep);
        RunState::setForTests(static_cast<MissionStep>(missionStep));
        h.step(1);
        EXPECT_TRUE(shows("62 千米/时"));
        EXPECT_TRUE(shows("62.0")) << "the bottom readout";
        const bool free = missionStep == Config::mstepNone;
        EXPECT_EQ(shows("12.3 千米"), free);
        EXPECT_EQ(drawOf(tool.JaugeWater) != nullptr, free);
        EXPECT_EQ(drawOf(tool.DistTxt) != nullptr, free);
        EXPECT_NE(drawOf(tool.SpeedTxt), nullptr);
    }
}

TEST_F(Dashboard, GaugeFillFollowsTheFuelLevel) {
    ToolBoard& tool = makeDashboard();
    RunState::setForTests(MissionStep::None);
    // At level 0.5 the fill must be half as wide as the bar and also show half of the texture's
    // width. If only the rectangle shrank, the whole picture would be squeezed into it.
    for (float level : {1.f, 0.5f, 0.1f}) {
        tool.FillFuelCL = level;
        h.step(1);
        // The whole bar darkened (the empty tank), then the fill over it.
        const auto bars = drawsOf(tool.JaugeFill);
        // Checked with ASSERT because both entries are indexed next. The order matters too:
        // drawsOf() lists back to front, so the dark bar comes first and the fill second.
        ASSERT_EQ(bars.size(), 2u);
        const hv::GuiDrawCommand* empty = bars[0];
        const hv::GuiDrawCommand* fill = bars[1];
        EXPECT_NEAR(empty->rect.width, tool.fillwaterMax - tool.fillwaterMin, 1e-3f);
        // White would add up to 3 over the three channels, so a sum below 1 means clearly
        // darkened. The fill above it is drawn in plain white, which leaves the texture's colours
        // unchanged.
        EXPECT_LT(empty->color.r + empty->color.g + empty->color.b, 1.f);
        EXPECT_EQ(fill->color, hv::Color::white());
        // The left edge stays put at every level, so the bar runs down from its right end.
        EXPECT_NEAR(fill->rect.x, tool.rectTexture.x + tool.fillwaterMin, 1e-3f);
        EXPECT_NEAR(fill->rect.width, (tool.fillwaterMax - tool.fillwaterMin) * level, 1e-3f);
        EXPECT_NEAR(fill->texCoords.width, level, 1e-6f) << "the bar is cut, not squeezed";
        // The frame goes over the fill.
        const hv::GuiDrawCommand* frame = drawOf(tool.JaugeWater);
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->order, fill->order);
    }
}

struct LayoutCase {
    const char* name;
    int W, H;
    // Given for each case and not derived from the width: 1600 × 720 uses 1.5, which is 720 / 480,
    // and not 1600 / 800 = 2.
    float ratio;
};

class DashboardLayout : public Dashboard, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DashboardLayout, StacksThreePlatesUnderThePauseButtonAndTheReadoutAtTheBottom) {
    const LayoutCase& c = GetParam();
    // Screen size and ratios must be in place before makeDashboard(), because the control layout
    // and the plates are computed from them at creation.
    engine().screen().width = c.W;
    engine().screen().height = c.H;
    Config::WidthRatio = c.ratio;
    Config::HeightRatio = static_cast<float>(c.H) / 480.f;
    ToolBoard& tool = makeDashboard();
    const float WR = c.ratio;
    const float w = 115.2f * WR, hh = 22.5f * WR;  // 256 × 50 at 0.45
    const float pause = 60 * WR;                   // the pause button's side
    EXPECT_EQ(tool.tailleTexte, std::lround(16 * WR));
    // At ratio 1 the plates start at 58, 84.5 and 111, each 22.5 high with a gap of 4, and the
    // last ends at 133.5, well within the upper 240. At ratio 1.5 they start at 87, 126.75 and
    // 166.5 and end at 200.25 of 360.
    EXPECT_NEAR(tool.rectImgSpeed.y, pause - 2 * WR, 1e-3f);
    EXPECT_NEAR(tool.rectImgSpeed.width, w, 1e-3f);
    EXPECT_NEAR(tool.rectImgSpeed.height, hh, 1e-3f);
    EXPECT_NEAR(tool.rectLabelSpeed.x, 0.296875f * w, 1e-3f);
    EXPECT_NEAR(tool.rectTexture.y, tool.rectImgSpeed.y + hh + 4 * WR, 1e-3f);
    EXPECT_NEAR(tool.rectImgDist.y, tool.rectTexture.y + hh + 4 * WR, 1e-3f);
    // The bar runs from column 58 to column 245 of the 256 wide plate, scaled with it: at ratio 1
    // that is 26.1 to 110.25. Both values are offsets from the plate's left edge, which is why the
    // gauge test adds rectTexture.x.
    EXPECT_NEAR(tool.fillwaterMin, 58.f / 256 * w, 1e-3f);
    EXPECT_NEAR(tool.fillwaterMax, 245.f / 256 * w, 1e-3f);
    EXPECT_LE(tool.rectImgDist.yMax(), static_cast<float>(c.H) / 2) << "top half of the screen";

    // The label's width follows the rounded font size, not the ratio itself: 20 gives 200 and 30
    // gives 300. Its bottom margin scales with HeightRatio, unlike the plates above, which use the
    // width ratio throughout.
    const float t = static_cast<float>(speed_->tailleTexte);
    EXPECT_EQ(speed_->tailleTexte, std::lround(20 * WR));
    EXPECT_NEAR(speed_->rectLabel.center().x, static_cast<float>(c.W) / 2, 1e-3f);
    EXPECT_NEAR(speed_->rectLabel.yMax(), static_cast<float>(c.H) - 8 * Config::HeightRatio, 1e-3f);
    EXPECT_NEAR(speed_->rectLabel.width, 10 * t, 1e-3f);
}

TEST_F(Dashboard, PlacesItselfAgainWhenTheWindowChangesSize) {
    ToolBoard& tool = makeDashboard();
    const float before = tool.rectImgSpeed.width;
    engine().screen().width = 1600;
    engine().screen().height = 720;
    // The new ratio has to be set before the onScreenResized() calls, which recompute the places
    // from it. From ratio 1 to 1.5 the font grows from 16 to 24, and the readout's centre moves to
    // half of 1600.
    Config::WidthRatio = 1.5f;
    tool.onScreenResized();
    speed_->onScreenResized();
    EXPECT_NEAR(tool.rectImgSpeed.width, 1.5f * before, 1e-3f);
    EXPECT_EQ(tool.tailleTexte, 24);
    EXPECT_NEAR(speed_->rectLabel.center().x, 800, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DashboardLayout,
                         ::testing::Values(LayoutCase{"phone_800x480", 800, 480, 1},
                                           LayoutCase{"wide_1600x720", 1600, 720, 1.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

class TripSave : public Dashboard {
protected:
    /// An inactive "Canvas" with the saver, as the world has it between dialogs.
    UIActive& makeSaver() {
        // Needs makeDashboard() to have run, since tool_ is null until then and is copied into the
        // saver here. The canvas ends up inactive so that a later setActive(true) is a real change
        // of state.
        hv::GameObject* canvas = hv::createObject("Canvas");
        saver_ = canvas->addComponent<UIActive>();
        saver_->myTool = tool_;
        canvas->setActive(false);
        return *saver_;
    }
    // Call this after makeDashboard(), or loading would replace these values. All of them are
    // exact in binary floating point, so expectSaved() can compare without a tolerance.
    void driveSome() {
        Config::DistanceKM = 3.5f;
        Config::MaxSpeed = 41;
        tool_->FillFuelCL = 0.25f;
        player()->transform().setPosition({10, 2, 30});
    }
    // The default of 0 differs from every expected value, so a key that was never written fails
    // the check.
    void expectSaved(const hv::PlayerPrefs& prefs) {
        EXPECT_EQ(prefs.getFloat("distancekm", 0), 3.5f);
        EXPECT_EQ(prefs.getFloat("maxspeed", 0), 41.f);
        EXPECT_EQ(prefs.getFloat("lastposX", 0), 10.f);
        EXPECT_EQ(prefs.getFloat("lastposY", 0), 2.f);
        EXPECT_EQ(prefs.getFloat("lastposZ", 0), 30.f);
        EXPECT_EQ(prefs.getFloat("fuel", 0), 0.25f);
    }
    UIActive* saver_ = nullptr;
};

TEST_F(TripSave, EveryActivationOfTheCanvasWritesTheTripToDisk) {
    makeDashboard();
    UIActive& saver = makeSaver();
    driveSome();
    saver.gameObject().setActive(true);
    expectSaved(hv::prefs());
    // A new process reads the same.
    h.restart();
    // The store is fetched afresh after the restart, so values that had only been kept in memory
    // would be missing here.
    expectSaved(hv::prefs());
}

TEST_F(TripSave, NothingIsWrittenBeforeTheDashboardHasLoaded) {
    hv::prefs().setFloat("fuel", 0.6f);
    hv::prefs().setFloat("distancekm", 7);
    hv::GameObject* canvas = hv::createObject("Canvas");
    auto* saver = canvas->addComponent<UIActive>();
    {
        // The world's order: the saver wakes inside the build, before the dashboard loads.
        hv::World::BuildScope build(world());
        hv::GameObject* dash = hv::createObject("Dashboard");
        saver->myTool = dash->addComponent<ToolBoard>();
        // Switching the canvas off and on activates the saver with myTool already set but nothing
        // loaded into it yet. A save at this moment would put the dashboard's initial values over
        // the stored 0.6 and 7.
        canvas->setActive(false);
        canvas->setActive(true);
        EXPECT_EQ(hv::prefs().getFloat("fuel", 0), 0.6f);
        EXPECT_EQ(hv::prefs().getFloat("distancekm", 0), 7.f);
    }
    // Checked again once the build scope has closed: a sound tank level must also come through the
    // dashboard's start unchanged.
    EXPECT_EQ(hv::prefs().getFloat("fuel", 0), 0.6f);
}

TEST_F(TripSave, FocusLossAndQuitSaveThroughTheDashboard) {
    makeDashboard();
    tool_->tripSave = &makeSaver();
    driveSome();
    engine().applicationPause(true);
    expectSaved(hv::prefs());

    // A new distance after the first save lets the last check tell the two apart: 3.5 would be
    // left from the pause, and only a save on quitting can give 4.5.
    Config::DistanceKM = 4.5f;
    engine().quit();
    h.restart();
    EXPECT_EQ(hv::prefs().getFloat("distancekm", 0), 4.5f) << "closing the window keeps the trip";
}

}  // namespace
}  // namespace game::test
