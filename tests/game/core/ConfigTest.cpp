/*
 * Pins down the start values of the static Config fields, the text Config::describe() gives for
 * them and the numbers of its constants. describe() returns name and value pairs, and
 * expectInitialState() compares them one by one with kInitial, so a new or moved field has to be
 * entered there too. The fields are shared by the whole process, which is why the fixture resets
 * them both before and after a test. The constants are checked by a plain test that needs no
 * reset.
 */
#include "game/core/Config.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/GuiSkin.h"
#include "game/core/RunState.h"
#include "game/missions/InitMissions.h"

namespace game {
namespace {

// The state of a fresh process, field by field in declaration order, as describe() renders it.
const std::vector<std::pair<std::string, std::string>> kInitial = {
    {"DEBUG", "false"},
    {"ID", "\"halvorine\""},
    {"BundleID", "\"com.vostik.Halvorine\""},
    {"STARS", "0"},
    {"CAR", "0"},
    {"COLORCAR", "{\"r\":0,\"g\":0,\"b\":0,\"a\":0}"},
    {"DistanceKM", "0"},
    {"MaxSpeed", "0"},
    {"NOADS", "false"},
    {"UNLOCKLASTLEVEL", "false"},
    {"constLowFps1", "30"},
    {"constLowFps2", "20"},
    {"PauseBecauseInterstitial", "false"},
    {"isInitailzed", "false"},
    {"showIntro", "true"},
    {"comeFromOpengl", "false"},
    {"nbMissionMenu", "0"},
    {"nbMissionJouer", "0"},
    {"nbMissionFail", "0"},
    {"nbMissionRefuel", "0"},
    {"SelectPage", "0"},
    {"refreshObjectQuality", "false"},
    {"refreshObjectQualityTime", "0"},
    {"StoneDistance", "0"},
    {"StoneBillboard", "0"},
    {"ObjectDistance", "0"},
    {"myToast", "null"},
    {"Tablette", "false"},
    {"MiniTablette", "false"},
    {"Mini", "false"},
    {"FictifWidth", "800"},
    {"FictifHeight", "480"},
    {"HeightRealRatio", "480"},
    {"WidthRealRatio", "1"},
    {"Pad", "1"},
    {"Quality", "0"},
    {"guiskin", "null"},
    {"TwoPi", "6.2831855"},
    {"WidthRatio", "1"},
    {"HeightRatio", "1"},
    {"screenDPI", "1"},
    {"showGUI", "false"},
    {"winNbStar", "0"},
    {"currentScore", "0"},
    {"currentScore2", "0"},
    {"currentScore3", "0"},
    {"winScore", "\"\""},
    {"LOW_FPS", "false"},
    {"LOWMENU_FPS", "false"},
    {"VERY_LOW_FPS", "false"},
    {"forceLOWFPS", "false"},
    {"leftHand", "false"},
    {"PadMode", "0"},
    {"CloseWhenAwake", "false"},
    {"isCockpit", "0"},
    {"currentMISSION", "null"},
    {"nbMission", "0"},
    {"AllMissions", "[]"},
    {"AudioTime", "0"},
    {"Step", "0"},
    {"LastStep", "0"},
    {"MissionStep", "0"},
    {"SpeedAdjust", "3.1"},
    {"slowMotionSpeed", "0.2"},
    {"StatOnce", "false"},
    {"muteAll", "false"},
    {"muteMusic", "false"},
    {"driveMusic", "false"},
    {"PubProvider", "0"},
    {"PubHz", "3"},
};

// Sizes are compared with ASSERT so the loop can't read past a shorter list. Comparison is by
// position, so a field in the wrong place fails as well as one with a wrong value. A failed ASSERT
// only leaves this helper; the calling test goes on.
void expectInitialState() {
    const auto actual = Config::describe();
    ASSERT_EQ(actual.size(), kInitial.size());
    for (size_t i = 0; i < kInitial.size(); ++i) {
        EXPECT_EQ(actual[i].first, kInitial[i].first) << "field #" << i;
        EXPECT_EQ(actual[i].second, kInitial[i].second) << kInitial[i].first;
    }
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::resetForTests(); }
    void TearDown() override { Config::resetForTests(); }
};

TEST_F(ConfigTest, ResetGivesTheProcessStartValuesOfEveryFieldInOrder) {
    expectInitialState();
}

// A field set to its start value would prove nothing, so the assignments differ from kInitial:
// showIntro goes to false, Pad from 1 to 0, PubHz from 3 to 0.
TEST_F(ConfigTest, ResetRestoresFieldsOfEveryKindAfterChanges) {
    Config::DEBUG = true;
    Config::ID = "x";
    Config::STARS = 12;
    Config::COLORCAR = {0.5f, 0.25f, 1, 1};
    Config::MaxSpeed = 44.5f;
    Config::showIntro = false;
    Config::FictifWidth = 1040;
    Config::HeightRealRatio = 2.25f;
    Config::Pad = 0;
    Config::TwoPi = 1;
    Config::guiskin = std::make_shared<hv::GuiSkin>();
    Config::winScore = "12.5";
    Config::PadMode = 2;
    // The list has to be filled first: it is empty after the fixture's reset, and indexing it then
    // would read out of bounds.
    InitMissions::setAllMissions();
    Config::currentMISSION = Config::AllMissions[3];
    Config::nbMission = 4;
    // The run step is changed through RunState and not by assigning a Config field, yet Step and
    // LastStep must read 0 again after the reset.
    RunState::setForTests(Step::Pause);
    Config::SpeedAdjust = 3.6f;
    Config::muteMusic = true;
    Config::PubHz = 0;

    Config::resetForTests();

    expectInitialState();
    EXPECT_TRUE(Config::AllMissions.empty());
    EXPECT_FALSE(Config::currentMISSION.has_value());
}

TEST_F(ConfigTest, DescribeRendersSetValuesAsJson) {
    Config::COLORCAR = {0.4862745f, 0, 0, 1};
    // The text holds a quote, a backslash, a newline and a non-ASCII character. The first three
    // must come out escaped, while the last is passed through unchanged.
    Config::winScore = "a\"b\\c\nd 秒";
    // Floats are written with few digits: 0.1f gives 0.1 and not its longer exact value, and whole
    // values such as the colour's 1 have no decimal point.
    Config::MaxSpeed = 0.1f;
    InitMissions::setAllMissions();
    // The list counts from 0 and the mission Ids from 1, so entry 15 has Id 16.
    Config::currentMISSION = Config::AllMissions[15];
    Config::guiskin = std::make_shared<hv::GuiSkin>();

    std::map<std::string, std::string> byName;
    // Lookup by name makes the checks independent of field order. A name that describe() doesn't
    // give yields an empty string from the map, so it shows up as a mismatch.
    for (auto& [name, value] : Config::describe())
        byName[name] = value;

    EXPECT_EQ(byName["COLORCAR"], "{\"r\":0.4862745,\"g\":0,\"b\":0,\"a\":1}");
    EXPECT_EQ(byName["winScore"], "\"a\\\"b\\\\c\\nd 秒\"");
    EXPECT_EQ(byName["MaxSpeed"], "0.1");
    // A set pointer is rendered just as true and the mission list just as Ids, whereas
    // currentMISSION is written out as an object with its fields.
    EXPECT_EQ(byName["guiskin"], "true");
    EXPECT_EQ(byName["AllMissions"],
              "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]");
    // rfind with start position 0 can match only at the front, so this tests that the object
    // begins with its Id; the rest is sampled through line1.
    EXPECT_EQ(byName["currentMISSION"].rfind("{\"Id\":16,", 0), 0u) << byName["currentMISSION"];
    EXPECT_NE(byName["currentMISSION"].find("\"line1\":\"Police Slalom Temple\""),
              std::string::npos);
}

TEST(ConfigConstants, HaveTheStoredValues) {
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    // The touch, step and mstep numbers run on from 0 without gaps, but the type numbers jump, as
    // in 0, 2, 5, 8, 19, so they can't be derived from their place in the list.
    const Case cases[] = {
        {"touchNone", Config::touchNone, 0},
        {"touchDown", Config::touchDown, 1},
        {"touchMove", Config::touchMove, 2},
        {"touchUpIn", Config::touchUpIn, 3},
        {"touchUpOut", Config::touchUpOut, 4},
        {"touchUp", Config::touchUp, 5},
        {"stepRotation", Config::stepRotation, 0},
        {"stepInGame", Config::stepInGame, 1},
        {"stepFin", Config::stepFin, 2},
        {"stepPause", Config::stepPause, 3},
        {"stepSlowMotion", Config::stepSlowMotion, 4},
        {"stepInGameButNotReady", Config::stepInGameButNotReady, 5},
        {"stepFinFailed", Config::stepFinFailed, 6},
        {"stepIntroCam", Config::stepIntroCam, 7},
        {"stepLoadingMission", Config::stepLoadingMission, 8},
        {"stepWinMission", Config::stepWinMission, 9},
        {"stepRefuel", Config::stepRefuel, 10},
        {"mstepNone", Config::mstepNone, 0},
        {"mstepLoading", Config::mstepLoading, 1},
        {"mstepInGame", Config::mstepInGame, 2},
        {"mstepEnd", Config::mstepEnd, 3},
        {"typeFreeFlight", Config::typeFreeFlight, 0},
        {"typeParking", Config::typeParking, 2},
        {"typeCheckpoint", Config::typeCheckpoint, 5},
        {"typeFollowMe", Config::typeFollowMe, 8},
        {"typeBirds", Config::typeBirds, 19},
        {"typeParcours", Config::typeParcours, 22},
        {"typeRace", Config::typeRace, 24},
        {"typeNoEscape", Config::typeNoEscape, 25},
        {"typeDemolition", Config::typeDemolition, 26},
        {"typePedestrian", Config::typePedestrian, 27},
        {"typeSurvive", Config::typeSurvive, 28},
        {"typeDodge", Config::typeDodge, 29},
        {"typeDemolitionCount", Config::typeDemolitionCount, 30},
        {"typeRescue", Config::typeRescue, 31},
        {"typeRadar", Config::typeRadar, 32},
        {"typeSBNone", Config::typeSBNone, 0},
        {"typeSBCanadair", Config::typeSBCanadair, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace
}  // namespace game
