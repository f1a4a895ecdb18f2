/*
 * Tests the simulator from outside and from inside. Most tests start the built executable through
 * a shell, then search its exit code and printed report for expected fragments; one builds a
 * SimRunner in this process, so that a component of its own can watch the input. The report is
 * compared as raw text, so key order, number format and spacing within a fragment matter.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runner/SimRunner.h"
#include "content/world/MapImage.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace hv::sim {
namespace {

struct Result {
    int exitCode;
    std::string out;
};

// Runs the executable and collects stdout and stderr in one string, so error lines and the report
// are read alike. The shell splits `args` at spaces, so a path containing one would need quoting.
// The exit code stays -1 when the process could not be started.
Result runSim(const std::string& args) {
    std::string cmd = std::string(HALVORINE_SIM_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    Result r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    // Reads to end of file before pclose(); closing the pipe earlier could end the child with
    // SIGPIPE in the middle of its output.
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    // WEXITSTATUS means something only after a normal exit; any other ending gives -1, which no
    // test accepts.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SimExecutable, BadArgumentsExitWithCodeTwoAndOneLine) {
    for (const char* args :
         {"--frames nope", "--scene NoSuchScene --frames 1", "--input /no/such/file", "--what"}) {
        Result r = runSim(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // One newline in the merged output means one message and nothing printed after it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(r.out.rfind("halvorine-sim: ", 0), 0u) << r.out;
    }
}

TEST(SimExecutable, ReportsTheDemoScene) {
    Result r = runSim("--scene demo --frames 30 --find Box --find Nothing --report -");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"scene\":\"Demo\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"frames\":30"), std::string::npos);
    EXPECT_NE(r.out.find("\"Box\":{\"active\":true,\"position\":[0,1,0]}"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"Nothing\":null"), std::string::npos);
}

TEST(SimExecutable, GenerateMapWritesACrossAtEveryMarkerWhereTheMapImageShowsIt) {
    hv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    std::string args =
        "--scene FreeFlight --frames 1 --report - --generate-map " + dir.file("data");
    // Asks for every marker by name, so the report carries the world positions that the picture is
    // checked against.
    for (int id = 1; id <= 25; ++id)
        args += " --find Mission" + std::to_string(id);
    Result r = runSim(args);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto img = Texture::fromFile(dir.file("Minimap.png"));
    ASSERT_TRUE(img) << r.out;
    ASSERT_EQ(img->width(), 512);
    for (int id = 1; id <= 25; ++id) {
        SCOPED_TRACE(id);
        // The key ends at the opening bracket, so the text right after it starts with the x
        // coordinate for sscanf.
        const std::string key =
            "\"Mission" + std::to_string(id) + "\":{\"active\":true,\"position\":[";
        const size_t at = r.out.find(key);
        ASSERT_NE(at, std::string::npos);
        float x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(r.out.c_str() + at + key.size(), "%f,%f,%f", &x, &y, &z), 3);
        // The map image's own projection of the marker, in a picture of the tool's size.
        const Vector2 p = content::world::worldToMapPixel(x, z, 512);
        EXPECT_EQ(img->getPixel(mathf::roundToInt(p.x), mathf::roundToInt(p.y)), Color::red());
    }
    // Counts every pixel that is not fully transparent. Crosses of five pixels give at most 25 * 5
    // = 125; overlaps lower the count, but it must stay above 75.
    int red = 0;
    for (const Color32& c : img->pixels32())
        red += c.a > 0;
    EXPECT_GT(red, 25 * 3) << "a cross each, a few overlapping";
    EXPECT_LE(red, 25 * 5);
}

TEST(SimRunnerFixture, ScriptedKeysReachTheFrameThatReachesTheirTime) {
    struct BackKeyWatcher : Component {
        // -1 stands for not seen yet, so only the first frame with the key down is recorded.
        float seenAt = -1;
        void update() override {
            if (seenAt < 0 && input().getKeyDown(Key::Escape)) seenAt = Time::unscaledTime();
        }
    };
    SimOptions o;
    o.scene = "Demo";
    o.dt = 0.1f;
    o.keyPresses.emplace_back("Escape", 0.5f);
    SimRunner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setUp(err)) << err;
    auto* w = createObject("W")->addComponent<BackKeyWatcher>();
    // Ten frames of 0.1 s run well past the press at 0.5 s, so a late key would be recorded with a
    // wrong time instead of being missed.
    runner.runFrames(10);
    EXPECT_NEAR(w->seenAt, 0.5f, 1e-4);
}

}  // namespace
}  // namespace hv::sim

namespace hv::sim {
namespace {

TEST(SimExecutable, StartUpOnATallPhoneScreenReportsATabletWithAWideVirtualScreen) {
    Result r = runSim("--scene Empty --frames 2 --screen 2340x1080 --dpi 400 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Each fragment is searched for separately, so their order in the report is free. The numbers
    // belong together: 2340 / 2.25 = 1040.
    for (const char* expected : {"\"Tablette\":true", "\"FictifWidth\":1040", "\"WidthRatio\":2.25",
                                 "\"WidthRealRatio\":2.925", "\"isInitailzed\":true",
                                 "\"AllMissions\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"
                                 "20,21,22,23,24,25]"}) {
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    }
}

TEST(SimExecutable, ReportsTheTextsOfTheLastGuiPass) {
    Result r = runSim("--scene Demo --frames 3 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The closing bracket after the entry makes it the only one: three frames must not leave three
    // copies.
    EXPECT_NE(r.out.find("\"gui\":[{\"text\":\"Halvorine 引擎演示\",\"rect\":[20,20,400,40]}]"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace hv::sim
