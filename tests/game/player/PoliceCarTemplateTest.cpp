/*
 * Checks the police car template "car/Car1" in three settings: instantiated alone, spawned in the
 * TestGround scene, and seen through the simulation runner's text report. The template tests look
 * at components and meshes without stepping a frame. The scene tests first run 1.5 seconds, so
 * that positions, rays and wheel angles are read from a car that has had time to settle. The
 * report test uses no fixture: it builds its own runner and resets Config around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/runner/SimRunner.h"
#include "content/cars/TestGround.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RunState.h"
#include "game/player/CameraMove.h"
#include "game/player/CarPhysics.h"
#include "game/player/FlipHelper.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

class PoliceCarTemplateTest : public GameTest {};

// An ASSERT here leaves only this helper, so the calling test goes on and still checks the other
// bar. Colours are compared by their channels, red against blue, so the exact shades may change.
void expectBar(const game::Gyrophare* g) {
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->red && g->white && g->blue);
    EXPECT_GT(g->red->color.r, g->red->color.b);
    EXPECT_GT(g->blue->color.b, g->blue->color.r);
    EXPECT_GT(g->white->color.g, 0.9f);
}

TEST_F(PoliceCarTemplateTest, CarriesTheCarsComponentsAndFittings) {
    GameObject* car = instantiate("car/Car1");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->layer(), 8);
    EXPECT_EQ(car->tag, "Player");
    // Going through the components reaches the child objects too, so a fitting left on another
    // layer is named in the failure.
    for (auto* c : car->getComponentsInChildren<Component>(true))
        EXPECT_EQ(c->gameObject().layer(), 8) << c->gameObject().name;

    auto* vehicle = car->getComponent<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    // The 160 is a product: changing either the car's maxSpeed or Config::SpeedAdjust moves it,
    // and the two must be retuned together.
    EXPECT_NEAR(vehicle->maxSpeed * Config::SpeedAdjust, 160, 0.5f);
    auto* physics = car->getComponent<game::CarPhysics>();
    ASSERT_NE(physics, nullptr);
    // heliSplash is only a name for a template, so a misspelt one would otherwise go unnoticed
    // until it is used.
    EXPECT_TRUE(engine().resources().hasTemplate(physics->heliSplash));
    EXPECT_NE(car->getComponent<game::FlipHelper>(), nullptr);
    EXPECT_NE(car->getComponent<game::PlayerMove>(), nullptr);

    auto* gyro = car->getComponent<game::GyroManage>();
    ASSERT_NE(gyro, nullptr);
    expectBar(gyro->gyro1.get());
    expectBar(gyro->gyro2.get());
    ASSERT_TRUE(gyro->audioSiren);
    EXPECT_GE(gyro->audioSiren->a.size(), 2u);
    for (const auto& clip : gyro->audioSiren->a)
        ASSERT_TRUE(clip && clip->length() > 0.5f);
    auto* siren = gyro->audioSiren->gameObject().getComponent<AudioSource>();
    ASSERT_NE(siren, nullptr);
    EXPECT_TRUE(siren->loop);
    EXPECT_FALSE(siren->playOnAwake);

    Transform* seat = car->transform().find("InterieurCam");
    ASSERT_NE(seat, nullptr);
    EXPECT_GT(seat->localPosition().y, 0.9f) << "at eye height";

    Transform* sensor = car->transform().find("TopWater");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->gameObject().tag, "TopWater");
    auto* trigger = sensor->gameObject().getComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // Comparing with `c == trigger` tests both directions at once: a sensor that is solid fails,
    // and so does any second trigger on the car.
    for (Collider* c : car->getComponentsInChildren<Collider>())
        EXPECT_EQ(c->isTrigger(), c == trigger) << "the body is solid, only the sensor senses";
}

TEST_F(PoliceCarTemplateTest, ItsBodyAndWheelsAreModelled) {
    GameObject* car = instantiate("car/Car1");
    Transform* body = car->transform().find("Body");
    ASSERT_NE(body, nullptr);
    auto* filter = body->gameObject().getComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    ASSERT_EQ(filter->mesh->subMeshCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(filter->mesh->subMesh(i).indexCount, 0u) << "slot " << i;
    EXPECT_EQ(body->gameObject().getComponent<MeshRenderer>()->materialCount(), 4u);
    auto* physics = car->getComponent<game::CarPhysics>();
    EXPECT_EQ(body->gameObject().getComponent<MeshRenderer>()->sharedMaterial(), physics->bodyColor)
        << "the paint is the body's first material";
    for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "LightBar"}) {
        Transform* t = car->transform().find(name);
        ASSERT_NE(t, nullptr) << name;
        auto* f = t->gameObject().getComponent<MeshFilter>();
        ASSERT_TRUE(f && f->mesh && f->mesh->vertexCount() > 0) << name;
    }
}

class OnTestGround : public TestGroundTest {
protected:
    void SetUp() override {
        TestGroundTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the frames below would run although the scene or the car is missing.
        if (HasFatalFailure()) return;
        h.runFor(1.5f);
    }
};

TEST_F(OnTestGround, TheSceneHasTheObjectsTheCarLooksFor) {
    for (const char* name : {"Main Camera", "GuiControl", "Missions"})
        EXPECT_NE(GameObject::find(name), nullptr) << name;
    auto* cam = GameObject::find("Main Camera")->getComponent<game::CameraMove>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.get(), car) << "the camera follows the spawned car";
    const auto* zoom = cam->gameObject().getComponent<AudioSource>();
    ASSERT_NE(zoom, nullptr) << "the free view's zoom sound";
    EXPECT_EQ(zoom->clip(), engine().resources().load<AudioClip>("sound/camera-zoom"));
    // Two null clips would pass the comparison above, so the clip must also exist.
    EXPECT_NE(zoom->clip(), nullptr);
    // Only x and z are compared with the spawn point, because settling on the wheels may change
    // the height.
    const Vector3 spawn = content::testground::kCentre;
    EXPECT_NEAR(car->transform().position().x, spawn.x, 0.01f);
    EXPECT_NEAR(car->transform().position().z, spawn.z, 0.01f);
}

TEST_F(OnTestGround, ShadowRayFromOneUnitAboveTheCarMeetsTheGroundOneUnitDown) {
    RaycastHit hit;
    // As a layer mask, 528 = 512 + 16 selects layers 9 and 4. The car's own layer 8 (256) is left
    // out, so the ray passes through the body and reaches the ground. A distance of 1 then puts
    // the car's origin at ground height, within 0.05.
    ASSERT_TRUE(physics()->raycast(car->transform().position() + Vector3{0, 1, 0}, Vector3::down(),
                                   20, 528, hit));
    EXPECT_NEAR(hit.distance, 1, 0.05f);
}

TEST_F(OnTestGround, FrontWheelsSteerAndAllWheelsSpinWhenRolling) {
    // SetUp has already let the car settle, so the run is set straight to InGame here instead of
    // going through startDriving, which would wait another 1.5 seconds.
    car->getComponent<game::PlayerMove>()->StartMe();
    RunState::setForTests(Step::InGame);
    Config::PadMode = 1;
    driver = car->addComponent<ScriptedDriver>();
    driver->driving = true;
    driver->throttle = 0.5f;
    driver->steer = 1;
    Transform* fl = car->transform().find("WheelFL");
    Transform* rl = car->transform().find("WheelRL");
    h.runFor(1);
    const Quaternion carRot = car->transform().rotation();
    // Undoing the car's rotation gives the axle in the car's own space, so the heading gained in
    // the turn does not count. Rolling turns a wheel about this axle and leaves its direction
    // alone; only steering swings it away from right.
    const Vector3 frontAxle = Quaternion::inverse(carRot) * fl->rotation() * Vector3::right();
    const Vector3 rearAxle = Quaternion::inverse(carRot) * rl->rotation() * Vector3::right();
    EXPECT_GT(Vector3::angle(frontAxle, Vector3::right()), 10) << "front wheels turned";
    EXPECT_LT(Vector3::angle(rearAxle, Vector3::right()), 0.5f) << "rear wheels straight";
    const Quaternion before = rl->localRotation();
    // Quaternion::angle cannot tell a whole turn from none, so the wheel is sampled again after
    // just three frames.
    h.step(3);
    EXPECT_GT(Quaternion::angle(before, rl->localRotation()), 1) << "spinning";
}

// Reads the number straight after the first `key` found at or after `from`; strtof stops at the
// first character that does not belong to it, so `"heading":12.5,` gives 12.5. A missing key gives
// NAN, which fails every EXPECT_NEAR.
float numberAfter(const std::string& text, const std::string& key, size_t from = 0) {
    const size_t at = text.find(key, from);
    if (at == std::string::npos) return NAN;
    return std::strtof(text.c_str() + at + key.size(), nullptr);
}

TEST(PlayerReport, TheRunnerReportsThePlayersCar) {
    // Config is static state shared by all tests in the program, so it is reset before the run and
    // again at the end.
    game::Config::resetForTests();
    sim::SimOptions options;
    options.scene = "TestGround";
    options.frames = 90;
    sim::SimRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.setUp(error)) << error;
    runner.runAll();
    const std::string report = runner.report();
    const size_t at = report.find("\"player\":{");
    ASSERT_NE(at, std::string::npos) << report;
    // Cutting the report at the player's section keeps the same keys in earlier sections from
    // being matched.
    const std::string section = report.substr(at);
    EXPECT_NEAR(numberAfter(section, "\"position\":["), 267, 0.1f);
    // The first comma of the section is taken as the one between x and y, so position must stay
    // the section's first entry: in `"position":[267,37.5,` the text after the comma reads as
    // 37.5.
    const size_t y = section.find(',');
    EXPECT_NEAR(std::strtof(section.c_str() + y + 1, nullptr), 37.5f, 0.1f);
    EXPECT_NEAR(numberAfter(section, "\"heading\":"), 0, 0.5f);
    EXPECT_NEAR(numberAfter(section, "\"speed\":"), 0, 0.1f);
    for (const char* key : {"\"motor\":", "\"steer\":", "\"brake\":"})
        EXPECT_FALSE(std::isnan(numberAfter(section, key))) << key;
    game::Config::resetForTests();
}

}  // namespace
}  // namespace hv::test
