#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Api.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/trafficLights.h"
#include "support/EngineFixture.h"

namespace {

using game::trafficLights;

// Lamp order in the expectations below.
enum Lamp { R1, R1s, Y1, G1, G1s, R2, R2s, Y2, G2, G2s, Dude1, Dude2, kLamps };
// 'L' lit, 'D' dark, 'g' walking figure, 'r' standing figure, '?' never set yet.
using State = std::array<char, kLamps>;

class TrafficLightsTest : public ::testing::Test {
protected:
    hv::test::Harness h{0.25f};

    std::shared_ptr<hv::Texture> tex(const char* name) {
        auto t = std::make_shared<hv::Texture>(1, 1);
        t->name = name;
        return t;
    }
    std::shared_ptr<hv::Texture> dark = tex("dark"), lit = tex("lit"), red = tex("red"),
                                 green = tex("green"), initial = tex("initial");
    std::array<hv::GameObject*, kLamps> lamps{};
    trafficLights* lights = nullptr;

    void build(float cycle) {
        auto shared = std::make_shared<hv::Material>("Lamp");
        shared->setMainTexture(initial);
        for (int i = 0; i < kLamps; ++i) {
            lamps[i] = hv::createObject("Lamp" + std::to_string(i));
            lamps[i]->addComponent<hv::MeshFilter>();
            lamps[i]->addComponent<hv::MeshRenderer>()->setSharedMaterial(shared);
        }
        lights = hv::createObject("Crossing")->addComponent<trafficLights>();
        hv::Ref<hv::GameObject>* slots[kLamps] = {
            &lights->traffic1RED,    &lights->traffic1REDs,   &lights->traffic1YELLOW,
            &lights->traffic1GREEN,  &lights->traffic1GREENs, &lights->traffic2RED,
            &lights->traffic2REDs,   &lights->traffic2YELLOW, &lights->traffic2GREEN,
            &lights->traffic2GREENs, &lights->traffic1DUDE,   &lights->traffic2DUDE};
        for (int i = 0; i < kLamps; ++i)
            *slots[i] = lamps[i];
        lights->darkTexture = dark;
        lights->lightsTexture = lit;
        lights->redDudeTex = red;
        lights->greenDudeTex = green;
        lights->changeInterval = cycle;
    }

    State state() {
        State s{};
        for (int i = 0; i < kLamps; ++i) {
            const auto t =
                lamps[i]->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture();
            s[i] = t == lit ? 'L' : t == dark ? 'D' : t == green ? 'g' : t == red ? 'r' : '?';
        }
        return s;
    }

    void TearDown() override { h.engine().world().clear(); }
};

State S(const char* s) {
    State out{};
    for (int i = 0; i < kLamps; ++i)
        out[i] = s[i];
    return out;
}

TEST_F(TrafficLightsTest, PhasesFollowTheCycleWindows) {
    build(10);
    struct Step {
        int frames;      // frames run before the check
        float timeLeft;  // changeInterval after them
        const char* lamps;
    };
    // Signal 1 red, red, green, yellow; signal 2 green, yellow, red, red. Lamps a phase does
    // not list keep what the previous phase gave them.
    const Step steps[] = {
        {1, 9.75f, "LLDDDDDDLLgr"},   // phase1: 0.65T < t <= T
        {14, 6.25f, "LDDDDDDLDDgr"},  // phase11: 0.5T < t <= 0.65T
        {6, 4.75f, "DDDLLLLDDDrg"},   // phase2: 0.15T < t <= 0.5T
        {14, 1.25f, "DDLDDLDDDDrg"},  // phase22: 0 < t <= 0.15T
        {5, 10.0f, "DDLDDLDDDDrg"},   // t reaches 0: nothing applied, the cycle restarts
        {1, 9.75f, "LLDDDDDDLLgr"},
    };
    for (const Step& s : steps) {
        h.step(s.frames);
        EXPECT_NEAR(lights->changeInterval, s.timeLeft, 1e-4f);
        EXPECT_EQ(state(), S(s.lamps)) << "at " << s.timeLeft;
    }
    EXPECT_FLOAT_EQ(lights->cycleLength(), 10);
}

TEST_F(TrafficLightsTest, ZeroCycleNeverChangesTheLamps) {
    build(0);
    h.step(20);
    EXPECT_EQ(state(), S("????????????"));
    EXPECT_FLOAT_EQ(lights->changeInterval, 0);
}

TEST_F(TrafficLightsTest, EachLampGetsItsOwnMaterial) {
    build(10);
    const auto asset = lamps[R1]->getComponent<hv::MeshRenderer>()->sharedMaterial();
    h.step(1);
    auto* a = lamps[R1]->getComponent<hv::MeshRenderer>();
    auto* b = lamps[G1]->getComponent<hv::MeshRenderer>();
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(asset->mainTexture(), initial);  // the shared asset is left alone
}

TEST_F(TrafficLightsTest, MissingLampsAreSkipped) {
    build(10);
    hv::destroy(lamps[Y1]);
    lights->traffic2DUDE.reset();
    h.step(30);  // into phase 2 without a crash
    EXPECT_EQ(lamps[R1]->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(), dark);
    EXPECT_EQ(lamps[Dude1]->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(), red);
}

}  // namespace
