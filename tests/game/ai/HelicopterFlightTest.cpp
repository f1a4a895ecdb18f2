/*
 * Flies a helicopter made of a gravity-free body, a flight model, a command component and an
 * autopilot, and checks the speeds, tilts and positions that result. Commands given through
 * `move()` set forces and tilt goals on `p()`; stepping the harness turns these into channel
 * speeds, then into the body's velocity and the model's lean. The autopilot tests call
 * `pilot_->go()` repeatedly with a goal and watch which commands it issues. The last suite puts
 * the same helicopter under a safety net.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AiMove.h"
#include "game/ai/AiPhysique.h"
#include "game/ai/AiPointToPointMove.h"
#include "game/ai/HeliRotate.h"
#include "game/player/SafetyNet.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

// With the start-up scaling of the defaults.
constexpr float kCapY = 7.7f, kCapYaw = 49, kCapZ = 8.8f * 1.02f, kCapStrafe = 7.2f;
constexpr float kAttTrans = 6.25f, kAttY = 5.8f, kAttYaw = 35;

/// The helicopter "AI" in the air: a body without gravity, its flight model, commands and
/// autopilot, its model "AIModele" and its two rotors.
class HelicopterTest : public EngineTest {
protected:
    // Rotation is frozen so that physics cannot turn the body and the yaw comes from the flight
    // model alone. The step at the end lets the components start, so tests see the scaled maxima
    // rather than the raw defaults.
    void SetUp() override {
        heli_ = createObject("AI");
        heli_->transform().setPosition({0, 30, 0});
        auto* body = heli_->addComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setConstraints(RigidbodyConstraints::FreezeRotation);
        heli_->addComponent<SphereCollider>(1.0f);
        heli_->addComponent<AudioSource>()->playOnAwake = false;
        physique_ = heli_->addComponent<game::AiPhysique>();
        move_ = heli_->addComponent<game::AiMove>();
        pilot_ = heli_->addComponent<game::AiPointToPointMove>();
        model_ = createObject("AIModele", &heli_->transform());
        createObject("ai_pale1", &model_->transform())->addComponent<game::HeliRotateY>();
        createObject("ai_pale2", &model_->transform())->addComponent<game::HeliRotateX>();
        h.step();
    }
    game::AiPhysique& p() { return *physique_; }
    game::AiMove& move() { return *move_; }
    Rigidbody& body() { return *heli_->getComponent<Rigidbody>(); }
    float yaw() const { return heli_->transform().eulerAngles().y; }
    /// Runs frames for about `seconds`.
    void fly(float seconds) { h.runFor(seconds); }

    GameObject* heli_ = nullptr;
    GameObject* model_ = nullptr;
    game::AiPhysique* physique_ = nullptr;
    game::AiMove* move_ = nullptr;
    game::AiPointToPointMove* pilot_ = nullptr;
};

TEST_F(HelicopterTest, StartUpScalesTheMaximaAndForcesOnce) {
    EXPECT_FLOAT_EQ(p().MAXPSEED_TRANSLATION, kCapZ);
    EXPECT_FLOAT_EQ(p().ACCELERATION_ALTITUDE, 10.5f);
    EXPECT_FLOAT_EQ(p().ACCELERATION_ROTATION, 125.1f);
    EXPECT_FLOAT_EQ(p().ACCELERATION_TRANSLATION, 22.5f);
    move().Avancer(1);
    EXPECT_FLOAT_EQ(p().forceZ, 15.75f);
    move().Altitude(1);
    EXPECT_FLOAT_EQ(p().forceY, 7.35f);
    move().Tourner(1);
    EXPECT_NEAR(p().forceX, 87.57f, 1e-3f);
}

/// One channel under one command.
struct ChannelCase {
    const char* name;
    // The member pointers let one test body drive every channel: `command` is the call to make and
    // `speed` the field it should move. The sign of `force` is also the sign expected of the
    // speed.
    void (game::AiMove::*command)(float);
    float game::AiPhysique::*speed;
    float force;
    float cap;
    float attenuation;
    bool perFrame;  ///< the yaw runs in the frame update, the others in the physics step
};

// GoogleTest finds this by argument lookup and uses it to print the parameter when a case fails.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name << (c.force > 0 ? " +1" : " -1");
}

class FlightChannelTest : public HelicopterTest, public testing::WithParamInterface<ChannelCase> {};

// The held speed sits one bleed below the cap because a step clamps to the cap and then
// attenuates. With a step of 0.02 s, for example, the climb would hold at 7.7 - 5.8 × 0.02 =
// 7.584.
TEST_P(FlightChannelTest, ReachesItsCapLessOneStepOfBleedThenBleedsOffToExactlyZero) {
    const ChannelCase& c = GetParam();
    const float dt = c.perFrame ? h.frameSeconds() : engine().time().fixedDeltaTime;
    (move().*c.command)(c.force);
    // The climb is the slowest: 7.35 of push against 5.8 of bleed takes 5 s to its cap.
    fly(6);
    const float held = p().*c.speed;
    EXPECT_NEAR(held, c.force * (c.cap - c.attenuation * dt), 1e-4f);
    fly(0.5f);
    EXPECT_FLOAT_EQ(p().*c.speed, held) << "stays there";

    (move().*c.command)(0);
    // Linear decay: after t seconds the speed is lower by attenuation × t, never reversed.
    fly(0.5f);
    EXPECT_NEAR(std::fabs(p().*c.speed), std::fabs(held) - c.attenuation * 0.5f,
                c.attenuation * 2 * dt);
    // The product is negative only if the speed has crossed zero against the old command, so one
    // check serves both signs.
    EXPECT_GE((p().*c.speed) * c.force, 0);
    // Going from the cap to rest takes cap / attenuation seconds, about 1.44 s for the forward
    // channel. Half a second has already passed, which leaves a margin before the exact comparison
    // with zero.
    fly(c.cap / c.attenuation);
    EXPECT_EQ(p().*c.speed, 0.0f);
    fly(0.5f);
    EXPECT_EQ(p().*c.speed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, FlightChannelTest,
    testing::Values(ChannelCase{"yaw", &game::AiMove::Tourner, &game::AiPhysique::vitesseX, 1,
                                kCapYaw, kAttYaw, true},
                    ChannelCase{"yaw", &game::AiMove::Tourner, &game::AiPhysique::vitesseX, -1,
                                kCapYaw, kAttYaw, true},
                    ChannelCase{"climb", &game::AiMove::Altitude, &game::AiPhysique::vitesseY, 1,
                                kCapY, kAttY, false},
                    ChannelCase{"climb", &game::AiMove::Altitude, &game::AiPhysique::vitesseY, -1,
                                kCapY, kAttY, false},
                    ChannelCase{"forward", &game::AiMove::Avancer, &game::AiPhysique::vitesseZ, 1,
                                kCapZ, kAttTrans, false},
                    ChannelCase{"forward", &game::AiMove::Avancer, &game::AiPhysique::vitesseZ, -1,
                                kCapZ, kAttTrans, false},
                    ChannelCase{"strafe", &game::AiMove::Strafe, &game::AiPhysique::vitesseXZ, 1,
                                kCapStrafe, kAttTrans, false},
                    ChannelCase{"strafe", &game::AiMove::Strafe, &game::AiPhysique::vitesseXZ, -1,
                                kCapStrafe, kAttTrans, false}),
    [](const auto& p) {
        // Each channel appears twice under the same name, so the sign is needed to keep the
        // generated test names unique.
        return std::string(p.param.name) + (p.param.force > 0 ? "Plus" : "Minus");
    });

// With the nose along +x, the right-hand side points to -z, hence the minus sign on the strafe
// speed.
TEST_F(HelicopterTest, TheBodyFliesForwardAlongItsHeadingAndSidewaysToItsRight) {
    heli_->transform().setRotation(Quaternion::euler(0, 90, 0));  // facing +x
    move().Avancer(1);
    move().Strafe(1);
    fly(3);
    const Vector3 v = body().velocity();
    EXPECT_NEAR(v.x, p().vitesseZ, 1e-3f);
    EXPECT_NEAR(v.z, -p().vitesseXZ, 1e-3f);
    EXPECT_GT(heli_->transform().position().x, 10);
}

TEST_F(HelicopterTest, AKinematicBodyIsNeverGivenAVelocity) {
    body().setIsKinematic(true);
    move().Avancer(1);
    move().Altitude(1);
    fly(1);
    EXPECT_GT(p().vitesseZ, 0) << "the channels still run";
    EXPECT_EQ(body().velocity(), Vector3::zero());
    EXPECT_EQ(heli_->transform().position(), (Vector3{0, 30, 0}));
}

TEST_F(HelicopterTest, ANonFiniteCommandLeavesTheChannelAtRest) {
    move().Avancer(1);
    fly(1);
    move().Avancer(std::numeric_limits<float>::quiet_NaN());
    move().Tourner(std::numeric_limits<float>::infinity());
    // Normal bleed would remove only 6.25 × 0.2 = 1.25 from a speed near 9 in this time. Reading
    // zero afterwards shows that the bad command resets the channel instead of letting it coast.
    fly(0.2f);
    EXPECT_EQ(p().vitesseZ, 0);
    EXPECT_EQ(p().vitesseX, 0);
    EXPECT_TRUE(std::isfinite(body().velocity().x));
    EXPECT_TRUE(std::isfinite(yaw()));
}

TEST_F(HelicopterTest, SetForceOnAnUnknownChannelChangesNothing) {
    for (int channel : {0, 5}) {
        p().setForce(channel, 1);
        EXPECT_EQ(p().forceX, 0);
        EXPECT_EQ(p().forceY, 0);
        EXPECT_EQ(p().forceZ, 0);
        EXPECT_EQ(p().forceXZ, 0);
    }
}

TEST_F(HelicopterTest, TheEasedUTurnSwingsTheBodyRoundItsCurveAndLeavesASpinOf30) {
    const float before = yaw();
    move().Uturn(1);
    move().Uturn(-1);  // ignored: one runs
    EXPECT_TRUE(p().turningAround());
    EXPECT_FLOAT_EQ(p().goalRoll(), 30);
    // The curve's count grows 114 per second and ends once it reaches 165.
    const float dt = h.frameSeconds();
    int frames = 0;
    while (p().turningAround() && frames < 1000) {
        h.step();
        ++frames;
    }
    const float count = 114 * dt * static_cast<float>(frames);
    // The two checks together pin the end to the first frame at or past 165. With frames of 1/60 s
    // the count grows by 1.9, so the turn ends on frame 87 at 165.3.
    EXPECT_GE(count, 165);
    EXPECT_LT(count - 114 * dt, 165);
    const float curve = (std::cos(count * 0.017453292f - 3.14159265f) + 1) * 90;
    // The spin it leaves acts only from the next frame.
    EXPECT_NEAR(std::fmod(yaw() - before + 720, 360), curve, 0.05f);
    EXPECT_FLOAT_EQ(p().vitesseX, 30);
    EXPECT_EQ(p().forceX, 0);
    // The curve itself spans exactly half a turn.
    EXPECT_NEAR((std::cos(180 * 0.017453292f - 3.14159265f) + 1) * 90, 180, 1e-4f);
}

// The U-turn's roll goal reads 30 in size just after the command, as the test above shows; after a
// frame and the stop it is held to 13. Only the pitch goal returns to zero.
TEST_F(HelicopterTest, AllStopDuringAUTurnStopsTheForcesButNotTheTurn) {
    move().Avancer(1);
    move().Uturn(-1);
    h.step();
    move().AllStop();
    EXPECT_EQ(p().forceZ, 0);
    EXPECT_TRUE(p().turningAround());
    EXPECT_FLOAT_EQ(p().goalRoll(), -13) << "the U-turn's bank, held to the limit";
    EXPECT_EQ(p().goalPitch(), 0);
}

// A turn of strength c asks for a bank of 0.7 × c × 19. At 0.5 it merely equals the strafe and
// does not take over; at 0.7 it is stronger and sets 9.31, which the weaker strafe of 0.3 cannot
// replace.
TEST_F(HelicopterTest, TurnAndStrafeShareTheBankByTheirStrength) {
    move().Strafe(0.5f);
    const float bank = p().goalRoll();
    move().Tourner(0.5f);
    EXPECT_NEAR(p().forceX, 0.7f * 0.5f * 125.1f, 1e-3f);
    EXPECT_FLOAT_EQ(p().goalRoll(), bank) << "a weak turn leaves the strafe's bank";
    move().Tourner(0.7f);
    EXPECT_FLOAT_EQ(p().goalRoll(), 0.7f * 0.7f * 19);
    move().Strafe(-0.3f);
    EXPECT_FLOAT_EQ(p().goalRoll(), 0.7f * 0.7f * 19) << "and the turn holds it from the strafe";
}

TEST_F(HelicopterTest, TheModelLeansTowardItsGoalsAndPassesTheLimitByOneStepAtMost) {
    move().Avancer(1);  // pitch goal 17.5, held to 14
    move().Uturn(1);    // roll goal 30, beyond the limit of 13
    float maxRoll = 0;
    // The roll is sampled on every frame because the U-turn is over before the loop ends, so its
    // peak would be missed by a single reading afterwards.
    for (int i = 0; i < 180; ++i) {
        h.step();
        maxRoll = std::max(maxRoll, p().roll());
    }
    EXPECT_FLOAT_EQ(p().goalPitch(), 14);
    EXPECT_GT(p().pitch(), 13);
    EXPECT_LE(p().pitch(), 14 + 20 * h.frameSeconds());
    EXPECT_LE(maxRoll, 13 + 15 * h.frameSeconds());
    const Vector3 e = model_->transform().eulerAngles();
    EXPECT_NEAR(e.x, p().pitch(), 0.01f);
    EXPECT_NEAR(e.y, yaw(), 0.01f);
}

// When the amount exceeds the speed the result is exactly zero, so 1 less 2 gives 0 and not -1.
// This matches the exact zero that the channel tests expect after the bleed.
TEST(AiPhysiqueRules, AttenuationNeverReversesASpeed) {
    EXPECT_FLOAT_EQ(game::AiPhysique::attenuate(5, 2), 3);
    EXPECT_FLOAT_EQ(game::AiPhysique::attenuate(-5, 2), -3);
    EXPECT_EQ(game::AiPhysique::attenuate(1, 2), 0);
    EXPECT_EQ(game::AiPhysique::attenuate(-1, 2), 0);
    EXPECT_EQ(game::AiPhysique::attenuate(0, 2), 0);
}

// The arguments are the current tilt, the goal, the limit, the greatest change per second and the
// frame time. In the second case the gap of 30 would give 0.75 without the cap, which cuts it to
// 0.333.
TEST(AiPhysiqueRules, TiltMovesAThirdOfTheGapPerSecondCappedAndStopsPastTheLimit) {
    // 1.5 × the gap per second: a gap of 4 in one 1/60 s frame is 0.1.
    EXPECT_FLOAT_EQ(game::AiPhysique::tiltToward(0, 4, 14, 20, 1.0f / 60), 0.1f);
    // Capped by the change per second: 20 × 1/60.
    EXPECT_FLOAT_EQ(game::AiPhysique::tiltToward(0, 30, 14, 20, 1.0f / 60), 1.0f / 3);
    // At or past the limit in the goal's direction it holds; back toward the goal it moves.
    EXPECT_FLOAT_EQ(game::AiPhysique::tiltToward(14.2f, 30, 14, 20, 1.0f / 60), 14.2f);
    EXPECT_LT(game::AiPhysique::tiltToward(14.2f, 0, 14, 20, 1.0f / 60), 14.2f);
}

// --- The autopilot ---

TEST_F(HelicopterTest, AGoalStraightAboveMovesOnlyTheHeight) {
    // The goal is 30 above the start with no horizontal distance, so there is no direction to turn
    // to. The measured angle must then be a plain 0, or a stray turn command would follow.
    for (int i = 0; i < 10; ++i) {
        pilot_->go({0, 60, 0});
        h.step();
    }
    EXPECT_GT(p().forceY, 0);
    EXPECT_EQ(p().forceX, 0);
    EXPECT_EQ(p().forceZ, 0) << "nothing left to fly forward";
    EXPECT_EQ(pilot_->measure().angleXZ, 0);
}

TEST_F(HelicopterTest, TheTurnAlreadyUnderWayIsNotIssuedAgain) {
    pilot_->go({100, 30, 0});  // 90 degrees to the right
    // No frame is stepped between the calls, so the angle to the goal stays the same and a new
    // command would have no cause.
    ASSERT_GT(p().forceX, 0);
    // A mark only a repeated command would overwrite.
    p().forceX = 1.25f;
    for (int i = 0; i < 5; ++i)
        pilot_->go({100, 30, 0});
    EXPECT_EQ(p().forceX, 1.25f);
}

class CoastingStopTest : public HelicopterTest, public testing::WithParamInterface<float> {};

TEST_P(CoastingStopTest, TheForwardChannelCoastsToRestAtTheGoal) {
    const float startSpeed = GetParam();
    constexpr float kAhead = 120;
    p().vitesseZ = startSpeed;
    const Vector3 goal{0, 30, kAhead};
    float cutAt = -1, cutSpeed = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        const float left = pilot_->go(goal);
        // Records only the first moment when the command is gone while the helicopter still moves.
        // Asking for a positive speed keeps a standing start from being taken for the cut.
        if (cutAt < 0 && p().forceZ == 0 && p().vitesseZ > 0) {
            cutAt = left;
            cutSpeed = p().vitesseZ;
        }
        h.step();
        if (cutAt >= 0 && p().vitesseZ == 0) break;
    }
    ASSERT_GE(cutAt, 0) << "the forward command was never cut";
    EXPECT_EQ(p().vitesseZ, 0);
    const float z = heli_->transform().position().z;
    // Cut once the coast covers what is left; the coast then carries it there, give or take
    // the travel of one frame and one physics step.
    const float slack = cutSpeed * (h.frameSeconds() + engine().time().fixedDeltaTime);
    EXPECT_LE(cutAt, cutSpeed * cutSpeed / (2 * kAttTrans) + slack);
    EXPECT_NEAR(z, kAhead, slack + 0.5f);
    EXPECT_LT(std::fabs(kAhead - z), 10) << "within the course's reach distance";
}

// The speeds run from a standing start to just under the forward cap of 8.976.
INSTANTIATE_TEST_SUITE_P(StartSpeeds, CoastingStopTest, testing::Values(0.0f, 3.0f, 6.0f, 8.9f));

TEST_F(HelicopterTest, TheAltitudeCommandPitchesTheEngineAndSpinsTheRotors) {
    move().Altitude(1);
    EXPECT_FLOAT_EQ(heli_->getComponent<AudioSource>()->pitch, 1.5f);
    EXPECT_FLOAT_EQ(GameObject::find("ai_pale1")->getComponent<game::HeliRotateY>()->getSpeed(),
                    600);
    EXPECT_FLOAT_EQ(GameObject::find("ai_pale2")->getComponent<game::HeliRotateX>()->getSpeed(),
                    600);
    // The rotor is read one frame apart: at 600 degrees per second a frame of 1/60 s turns it by
    // 10 degrees.
    auto* rotor = GameObject::find("ai_pale1");
    const Quaternion before = rotor->transform().localRotation();
    h.step();
    EXPECT_NEAR(Quaternion::angle(before, rotor->transform().localRotation()),
                600 * h.frameSeconds(), 0.05f);
}

/// The helicopter under a scene's safety net: a square of 40 about the origin, the floor at 0.
class HelicopterNetTest : public HelicopterTest, public testing::WithParamInterface<bool> {
protected:
    // The net and its bounds come first because the base set-up already steps a frame.
    void SetUp() override {
        net_ = createObject("SafetyNet")->addComponent<game::SafetyNet>();
        net_->floorY = 0;
        net_->halfSize = 40;
        HelicopterTest::SetUp();
    }
    game::SafetyNet* net_ = nullptr;
};

TEST_P(HelicopterNetTest, CaughtOffTheMapOrWithABrokenPoseItComesBackWhereItWasAndHovers) {
    heli_->transform().setRotation(Quaternion::euler(0, 90, 0));  // facing +x, toward the edge
    move().Avancer(1);
    Vector3 seen;
    if (GetParam()) {
        fly(1);
        seen = heli_->transform().position();
        heli_->transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 30, 0});
        h.step();
    } else {
        // `seen` is taken before each step, so when the net reports a catch it holds the last pose
        // inside the square. Reaching the edge at 40 takes about 5 s at full speed; the 20 s bound
        // ends a run without a catch.
        for (float t = 0; net_->caught() == 0 && t < 20; t += h.frameSeconds()) {
            seen = heli_->transform().position();
            h.step();
        }
    }
    ASSERT_EQ(net_->caught(), 1);
    EXPECT_LT(Vector3::distance(heli_->transform().position(), seen), 1e-3f);
    // Speed and command both have to go, or the helicopter would fly straight out again and be
    // caught a second time. The last check of the count relies on this.
    EXPECT_EQ(p().vitesseZ, 0);
    EXPECT_EQ(p().forceZ, 0) << "the forward command is dropped";
    fly(2);
    const Vector3 now = heli_->transform().position();
    EXPECT_LT(Vector3::distance(now, seen), 0.05f) << "it hovers there";
    EXPECT_FALSE(net_->isLost(now, heli_->transform().rotation()));
    EXPECT_EQ(net_->caught(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lost, HelicopterNetTest, testing::Bool(),
                         [](const auto& p) { return p.param ? "Nowhere" : "OffTheMap"; });

}  // namespace
}  // namespace hv::test
