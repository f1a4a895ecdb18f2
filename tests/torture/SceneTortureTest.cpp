// The scenes under abuse: a store with the most extreme value in every key opened in every scene,
// a seeded monkey of random keys, clicks, touches and tilts let loose on each scene (pause menu
// and dialogs included) with the game's invariants checked every frame, and scene reloads that
// must leave no object behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TortureScale.h"
#include "app/runner/SimRunner.h"
#include "content/ContentRegistry.h"
#include "engine/core/Api.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/player/SafetyNet.h"
#include "support/EngineFixture.h"

namespace {

using game::Config;
using game::PrefKeys;

const char* const kScenes[] = {"Menu", "Garage", "FreeFlight", "TestGround", "AiCars"};

std::unique_ptr<hv::sim::SimRunner> open(const std::string& scene, const std::string& prefs,
                                         unsigned long seed = 1) {
    Config::resetForTests();
    hv::sim::SimOptions o;
    o.scene = scene;
    o.prefsPath = prefs;
    o.seed = seed;
    o.dt = 1.0f / 30;
    auto runner = std::make_unique<hv::sim::SimRunner>(o);
    std::string err;
    if (!runner->setUp(err)) {
        ADD_FAILURE() << scene << ": " << err;
        return nullptr;
    }
    return runner;
}

bool finite(const hv::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The game's invariants; "" when they hold, else what broke.
std::string broken() {
    if (Config::Step < 0 || Config::Step > 10) return "Step " + std::to_string(Config::Step);
    if (Config::MissionStep < 0 || Config::MissionStep > 3)
        return "MissionStep " + std::to_string(Config::MissionStep);
    if (Config::Step == Config::stepWinMission && Config::MissionStep != Config::mstepEnd)
        return "win dialog outside a won mission";
    if (Config::Step == Config::stepLoadingMission && Config::MissionStep != Config::mstepLoading)
        return "loading dialog without a mission being loaded";
    if (Config::STARS < 0 || Config::STARS > PrefKeys::maxStars)
        return "stars " + std::to_string(Config::STARS);
    if (Config::CAR < 0 || Config::CAR > PrefKeys::carCount)
        return "car " + std::to_string(Config::CAR);
    const hv::Color c = Config::COLORCAR;
    for (float v : {c.r, c.g, c.b})
        if (!(v >= 0 && v <= 1)) return "paint out of range";
    if (const hv::GameObject* player = hv::GameObject::find("Player")) {
        const hv::Vector3 p = player->transform().position();
        if (!finite(p)) return "player pose not finite";
        if (const game::SafetyNet* net = game::SafetyNet::find(); net && p.y < net->floorY - 50)
            return "player far below the world: y " + std::to_string(p.y);
    }
    return "";
}

/// Every key of the game at one extreme: `side` 0 lowest, 1 highest, 2 not a number.
void plantExtremes(hv::PlayerPrefs& p, int side) {
    const float f = side == 0   ? -std::numeric_limits<float>::infinity()
                    : side == 1 ? std::numeric_limits<float>::max()
                                : std::numeric_limits<float>::quiet_NaN();
    const int i = side == 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (const auto& e : PrefKeys::all()) {
        const std::string key(e.key);
        if (e.kind == "int") p.setInt(key, i);
        if (e.kind == "float") p.setFloat(key, f);
        if (e.kind == "string") p.setString(key, std::string(4096, '9'));
    }
    for (int m = 0; m <= 30; ++m) {
        p.setInt(PrefKeys::mission(m), i);
        p.setInt(PrefKeys::star(m), i);
    }
    for (int car = 1; car <= PrefKeys::carCount; ++car) {
        const std::string id = "car" + std::to_string(car);
        p.setInt(PrefKeys::iap(id), i);
        for (const std::string& k :
             {PrefKeys::carColorR(id), PrefKeys::carColorG(id), PrefKeys::carColorB(id)})
            p.setFloat(k, f);
    }
}

TEST(SceneTorture, ExtremeStoredValuesInEveryScene) {
    // 5 s of driving on each store in each scene; 1.5 s under the sanitizers: the values are read
    // as the scene starts.
    const int kExtremeFrames = hv::torture::scaled(hv::torture::kSanitized ? 45 : 150, 20);
    for (int side = 0; side < 3; ++side) {
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(scene) + " side " + std::to_string(side));
            hv::test::TempDir dir;
            const std::string path = dir.file("prefs.txt");
            {
                hv::PlayerPrefs p(path, content::kPrefsFormat);
                plantExtremes(p, side);
                ASSERT_TRUE(p.save());
            }
            auto run = open(scene, path);
            if (!run) continue;
            run->engine().input().holdAxis("Vertical", 1);
            for (int frame = 0; frame < kExtremeFrames; ++frame) {
                run->runFrames(1);
                const std::string why = broken();
                ASSERT_EQ(why, "") << "frame " << frame;
            }
            ASSERT_TRUE(run->engine().prefs().save());
            // Whatever the game wrote back is in range; what it did not touch is as planted.
            hv::PlayerPrefs back(path, content::kPrefsFormat);
            ASSERT_TRUE(back.load());
            const int planted =
                side == 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
            for (const game::IntPref& k : {PrefKeys::stars, PrefKeys::car, PrefKeys::launchGarage,
                                           PrefKeys::findstars, PrefKeys::pad, PrefKeys::quality}) {
                const int v = back.getInt(k.key, k.def);
                EXPECT_TRUE(v == planted || (v >= k.lo && v <= k.hi)) << k.key << " = " << v;
            }
            for (int m = 1; m <= 25; ++m) {
                const int v = back.getInt(PrefKeys::mission(m), 0);
                EXPECT_TRUE(v == planted || (v >= 0 && v <= 3)) << m << " = " << v;
            }
        }
    }
}

/// One frame of random input: keys (the back key and the pause key among them), the axes, the
/// mouse with its buttons, fingers and the device's tilt.
void monkey(std::mt19937& rng, hv::Engine& engine) {
    hv::RawInput& raw = engine.input().raw();
    const hv::ScreenState& screen = engine.screen();
    std::uniform_real_distribution<float> unit(0, 1);
    static const hv::Key keys[] = {hv::Key::Escape, hv::Key::Space, hv::Key::Return, hv::Key::Up,
                                   hv::Key::Down,   hv::Key::Left,  hv::Key::Right,  hv::Key::W,
                                   hv::Key::P,      hv::Key::M,     hv::Key::C,      hv::Key::Tab};
    for (hv::Key k : keys)
        if (unit(rng) < 0.04f) raw.keys[static_cast<size_t>(k)] = !raw.keys[static_cast<size_t>(k)];
    // The back key mostly goes straight up again, so it works as presses, not a held key.
    if (unit(rng) < 0.7f) raw.keys[static_cast<size_t>(hv::Key::Escape)] = false;
    const hv::Vector2 anywhere{unit(rng) * static_cast<float>(screen.width),
                               unit(rng) * static_cast<float>(screen.height)};
    if (unit(rng) < 0.3f) raw.mousePosition = anywhere;
    if (unit(rng) < 0.1f) raw.mouseButtons[0] = !raw.mouseButtons[0];
    if (unit(rng) < 0.05f) {
        if (raw.fingers.size() < 3)
            raw.fingers.push_back({static_cast<int>(rng() % 5), anywhere, false});
    } else if (!raw.fingers.empty() && unit(rng) < 0.1f) {
        raw.fingers.erase(raw.fingers.begin());
    } else if (!raw.fingers.empty()) {
        raw.fingers.back().position = anywhere;
    }
    if (unit(rng) < 0.05f) raw.acceleration = {unit(rng) * 2 - 1, unit(rng) * 2 - 1, -1};
}

/// How many live objects of each name the world holds: those of the scene, and those kept across
/// scene loads (services made once, on their first use, with everything under them).
struct Census {
    std::map<std::string, int> scene, kept;
};

Census census(const hv::World& world) {
    Census c;
    for (const auto& o : world.objects()) {
        if (o->isDestroyed()) continue;
        auto& side = world.isPersistent(&o->transform().root().gameObject()) ? c.kept : c.scene;
        ++side[o->name];
    }
    return c;
}

/// Loads `scene` afresh and lets it settle for `frames`; the live objects then.
Census settled(hv::sim::SimRunner& run, const char* scene, int frames = 20) {
    if (!run.engine().loadSceneNow(scene)) {
        ADD_FAILURE() << "cannot load " << scene;
        return {};
    }
    run.runFrames(frames);
    return census(run.engine().world());
}

/// The names of which `after` holds more than `before`, with how many more; "" when none. Only
/// the names `before` holds when `known` is set: a kept service may be made on its first use.
std::string grown(const std::map<std::string, int>& before, const std::map<std::string, int>& after,
                  bool known = false) {
    std::string out;
    for (const auto& [name, n] : after) {
        const auto it = before.find(name);
        if (known && it == before.end()) continue;
        const int more = n - (it == before.end() ? 0 : it->second);
        if (more > 0) out += " \"" + name + "\" +" + std::to_string(more);
    }
    return out;
}

/// The kept roots made more than once; "" when each is one of a kind.
std::string keptTwice(const hv::World& world) {
    std::map<std::string, int> roots;
    for (const auto& o : world.objects())
        if (!o->isDestroyed() && world.isPersistent(o.get())) ++roots[o->name];
    std::string out;
    for (const auto& [name, n] : roots)
        if (n > 1) out += " \"" + name + "\" x" + std::to_string(n);
    return out;
}

/// Frames the monkey played, and how many of them with the car driving.
struct Played {
    int frames = 0;
    int driving = 0;
};

/// One life of the monkey on `scene`: two rounds of at most `frames` each, every one ended by a
/// reload whose objects are checked. Adds what it played to `played`; a run whose quit dialog
/// was answered ends there.
void monkeyLife(const char* scene, unsigned long seed, int frames, Played& played) {
    auto run = open(scene, "", seed);
    if (!run) return;
    const Census before = settled(*run, scene);
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u);
    Census first;
    for (int round = 0; round < 2; ++round) {
        for (int frame = 0; frame < frames && !run->engine().quitRequested(); ++frame) {
            monkey(rng, run->engine());
            run->runFrames(1);
            ++played.frames;
            if (Config::Step == Config::stepInGame) ++played.driving;
            const std::string why = broken();
            ASSERT_EQ(why, "") << "round " << round << " frame " << frame << " in "
                               << run->engine().scenes().activeSceneName();
        }
        // Whatever the monkey opened, made or left half done in the scene goes with a reload;
        // what is kept across loads was made once, the first time it was needed.
        run->engine().input().raw() = hv::RawInput{};
        const Census after = settled(*run, scene);
        EXPECT_EQ(grown(before.scene, after.scene), "")
            << "round " << round << ": scene objects outlived the reload";
        EXPECT_EQ(keptTwice(run->engine().world()), "") << "round " << round;
        if (round == 1) {
            EXPECT_EQ(grown(first.kept, after.kept, true), "")
                << "objects kept across loads grew in the second round";
        }
        first = after;
        if (run->engine().quitRequested()) return;
    }
}

TEST(SceneTorture, MonkeyOnEveryScene) {
    // Two rounds of 10 s each per scene and seed (5 s, one seed, under the sanitizers where the
    // scenes run several times slower), 20 min each in a long run. A monkey that quit the game
    // starts again on a seed of its own until it has played them.
    const int frames = hv::torture::scaled(hv::torture::kSanitized ? 150 : 300, 120);
    const std::vector<unsigned long> seeds = hv::torture::kSanitized && !hv::torture::longRun()
                                                 ? std::vector<unsigned long>{1}
                                                 : std::vector<unsigned long>{1, 2};
    constexpr int kLives = 20;
    for (const char* scene : kScenes) {
        if (!hv::torture::sceneWanted(scene)) continue;
        for (unsigned long seed : seeds) {
            SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
            Played played;
            int lives = 0;
            while (played.frames < 2 * frames && lives < kLives &&
                   !testing::Test::HasFatalFailure()) {
                const int left = 2 * frames - played.frames;
                monkeyLife(scene, seed + 1000ul * static_cast<unsigned long>(lives++),
                           std::min(frames, (left + 1) / 2), played);
            }
            std::printf(
                "monkey on %s, seed %lu: %d frames (%.0f s, %.0f s of them driving) in %d "
                "runs\n",
                scene, seed, played.frames, played.frames / 30.0, played.driving / 30.0, lives);
        }
    }
}

TEST(SceneTorture, ReloadsLeaveNoObjectBehind) {
    auto run = open("Menu", "");
    ASSERT_NE(run, nullptr);
    // Every scene twice, each loaded over the one before: the second visit must come back with
    // the objects of the first, and nothing kept across loads may be made again.
    std::map<std::string, Census> firstVisit;
    for (int round = 0; round < 2; ++round) {
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(scene) + " round " + std::to_string(round));
            const Census now = settled(*run, scene);
            if (round == 0) {
                firstVisit[scene] = now;
                continue;
            }
            const Census& first = firstVisit[scene];
            EXPECT_EQ(grown(first.scene, now.scene), "") << "scene objects grew across reloads";
            EXPECT_EQ(grown(now.scene, first.scene), "") << "scene objects missing on reload";
            EXPECT_EQ(grown(firstVisit[kScenes[std::size(kScenes) - 1]].kept, now.kept), "")
                << "objects kept across loads were made again";
            EXPECT_EQ(keptTwice(run->engine().world()), "");
        }
    }
}

}  // namespace
