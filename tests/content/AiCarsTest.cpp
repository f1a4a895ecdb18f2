/*
 * Builds AI cars with content::buildAiCar on flat ground, checks their parts at rest and then
 * their behaviour once simulated. SetUp prepares the ground, a distant Player, a race mission and
 * the InGame step; build() adds a car with one goal straight ahead. Checks of the initial state
 * come before the harness h is first stepped. The lamp test changes the brake input or the ambient
 * light by hand, then steps so that the components can react before it looks at them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/cars/AiCars.h"
#include "content/cars/BrakeLights.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using content::art::AiCarLook;
using game::Config;
using game::RunState;
using game::Step;

class AiCarsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* ground = createObject("Ground");
        // The box is 2 high and centred at -1, so its top is at y = 0, the height the cars are
        // built at.
        ground->transform().setPosition({0, -1, 0});
        ground->addComponent<BoxCollider>(Vector3{600, 2, 600});
        ground->setLayer(9);
        // More than 300 away from the cars, which start near the origin, yet still over the
        // ground, which reaches 300 each way.
        createObject("Player")->transform().setPosition({250, 0, 250});
        game::OneMission m;
        m.Type = Config::typeRace;
        Config::currentMISSION = m;
        RunState::setForTests(Step::InGame);
    }
    game::AIMain* build(const AiCarLook& look, float x, float topSpeed = 24) {
        // The scope stays open until build() returns, so the goal and the whole car are created
        // within it.
        World::BuildScope scope(world());
        GameObject* g = createObject("Goal");
        // Same x as the car and 250 ahead in z: the way is a straight line, and cars built side by
        // side do not have to cross.
        g->transform().setPosition({x, 0, 250});
        content::AiCarSpec spec;
        spec.look = look;
        spec.topSpeed = topSpeed;
        return content::buildAiCar(spec, world().createObject("Cars")->transform(), {x, 0, 0}, 0,
                                   g->addComponent<game::AIChecks>());
    }
};

TEST_F(AiCarsTest, EveryLookIsARealCarWaitingKinematicWithItsSensorTwoLevelsDown) {
    const std::vector<AiCarLook> looks = {
        content::art::racerLook(0),    content::art::racerLook(1),
        content::art::racerLook(2),    content::art::gangsterLook(0),
        content::art::limousineLook(), content::art::civilianLook(3)};
    std::vector<game::AIMain*> cars;
    float x = -30;
    float limoLength = 0, racerLength = 0;
    for (const AiCarLook& look : looks) {
        // x is raised before it is used, so the six cars stand at -20, -10 and so on up to 30.
        game::AIMain* ai = build(look, x += 10);
        cars.push_back(ai);
        GameObject& car = ai->gameObject();
        EXPECT_TRUE(car.getComponent<Rigidbody>()->isKinematic());
        EXPECT_NE(car.getComponent<VehicleController>(), nullptr);
        Transform* sensor = car.transform().find("Sensors/Sensor");
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(sensor->gameObject().layer(), 12);
        EXPECT_TRUE(sensor->gameObject().getComponent<BoxCollider>()->isTrigger());
        EXPECT_NE(car.layer(), 8);
        const float length = car.transform()
                                 .find("Body")
                                 ->gameObject()
                                 .getComponent<MeshFilter>()
                                 ->mesh->bounds()
                                 .size()
                                 .z;
        if (look.kind == content::art::AiCarKind::Limousine) limoLength = length;
        // Overwritten by each racer in turn, so the limousine is compared with the last one in the
        // list.
        if (look.kind == content::art::AiCarKind::Racer) racerLength = length;
    }
    EXPECT_GT(limoLength, racerLength + 1.5f);
    // Released by their first active frame, they drive off on their own wheels.
    h.runFor(2);
    for (game::AIMain* ai : cars) {
        EXPECT_FALSE(ai->gameObject().getComponent<Rigidbody>()->isKinematic());
        EXPECT_GT(ai->Speed, 5);
        EXPECT_EQ(ai->gameObject().getComponent<VehicleController>()->wheelsTouching(), 4);
    }
}

TEST_F(AiCarsTest, TheEngineNoteRisesWithSpeedAndTheBrakeLampsLightWhenBraking) {
    RenderSystem::find()->settings().ambientLight = {0.45f, 0.45f, 0.48f, 1};  // by day
    game::AIMain* ai = build(content::art::civilianLook(0), 0, 30);
    GameObject& car = ai->gameObject();
    auto* engineNote = car.transform().find("Engine")->gameObject().getComponent<AudioSource>();
    auto* lamps =
        car.transform().find("BrakeLamps")->gameObject().getComponent<content::BrakeLights>();
    auto* vehicle = car.getComponent<VehicleController>();
    // One step gets the engine sound going; the pitch read after it is the idle note that three
    // seconds of driving must raise.
    h.step();
    EXPECT_TRUE(engineNote->isPlaying());
    EXPECT_TRUE(engineNote->loop);
    EXPECT_EQ(engineNote->spatialBlend, 1);
    const float idle = engineNote->pitch;
    h.runFor(3);
    EXPECT_GT(engineNote->pitch, idle + 0.4f);
    EXPECT_FALSE(lamps->isLit());
    // The unlit daytime colour, the baseline for the comparisons below.
    const Color dark = lamps->lamps->color();
    // Holds only together with isFinnish below: a driver still at work would set its own brake
    // value during the step.
    vehicle->brakeInput = 1;
    ai->isFinnish = true;  // the driver no longer touches the inputs
    h.step();
    EXPECT_TRUE(lamps->isLit());
    // Needs a clear margin, not just a change: from a dark red of 0.4 the lit lamp must pass 0.7.
    EXPECT_GT(lamps->lamps->color().r, dark.r + 0.3f);
    vehicle->brakeInput = 0;
    h.step();
    EXPECT_FALSE(lamps->isLit());
    EXPECT_FALSE(lamps->isTailLit()) << "no tail lights by day";
    // Exact equality: releasing the brake must bring back the very same colour, with no trace of
    // the lit state.
    EXPECT_EQ(lamps->lamps->color(), dark);
    // Looks the lights up afresh on each call; the true argument includes those on inactive
    // objects, so the count does not depend on the beams being on.
    auto beams = [&] {
        return car.transform()
            .find("Headlights")
            ->gameObject()
            .getComponentsInChildren<Light>(true);
    };
    ASSERT_EQ(beams().size(), 2u);
    for (Light* l : beams())
        EXPECT_FALSE(l->enabled()) << "headlights off by day";

    // At night the tail lights glow, and braking still shows brighter.
    RenderSystem::find()->settings().ambientLight = {0.15f, 0.16f, 0.22f, 1};
    // A single step is enough for the lamps to follow the ambient light; the headlights get longer
    // further down.
    h.step();
    EXPECT_TRUE(lamps->isTailLit());
    const Color tail = lamps->lamps->color();
    EXPECT_GT(tail.r, dark.r + 0.2f);
    vehicle->brakeInput = 1;
    h.step();
    EXPECT_TRUE(lamps->isLit());
    // Adds to the margin above: braking at night ends up more than 0.4 redder than the unlit lamp.
    EXPECT_GT(lamps->lamps->color().r, tail.r + 0.2f);
    // The headlights come on with the night too (looked at within about a second).
    h.runFor(1.5f);
    for (Light* l :
         car.transform().find("Headlights")->gameObject().getComponentsInChildren<Light>())
        EXPECT_TRUE(l->isActiveAndEnabled());
}

}  // namespace
}  // namespace hv::test
