/*
 * Drives Animation through whole frames and checks the poses it writes to transforms, along with
 * each state's time, weight and playing flag. A test adds clips, starts one with play or
 * crossFade, advances the harness with h.step and then reads the result. A frame lasts 1/64 s, so
 * step(16) is 0.25 s and step(64) is one second; the expected numbers depend on that. Most clips
 * are straight slides along x, so the position directly shows the time that was sampled.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Animation.h"

namespace hv {
namespace {

// x of the animated object goes 0 → 10 over one second.
std::shared_ptr<AnimationClip> slide(const char* name, float to = 10, std::string path = {}) {
    // With the default of 10, x is ten times the clip time, so 0.25 s gives 2.5. An empty path
    // addresses the object that carries the Animation.
    auto c = std::make_shared<AnimationClip>(name);
    c->addPositionKey(path, 0, {0, 0, 0});
    c->addPositionKey(path, 1, {to, 0, 0});
    return c;
}

class AnimationTest : public test::RenderTest {
protected:
    GameObject* obj = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        obj = createObject("Boar");
        anim = obj->addComponent<Animation>();
        // Off so that each test decides itself when a clip starts.
        anim->playAutomatically = false;
    }
    float x() const { return obj->transform().localPosition().x; }
};

TEST_F(AnimationTest, PlaySamplesKeysEachFrame) {
    anim->addClip(slide("walk"));
    ASSERT_TRUE(anim->play("walk"));
    h.step(16);  // 0.25 s
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    EXPECT_NEAR(anim->state("walk")->time, 0.25f, 1e-6f);
    EXPECT_FALSE(anim->play("fly"));
    // A failed play must not leave a state behind under the unknown name.
    EXPECT_EQ(anim->state("fly"), nullptr);

    anim->state("walk")->speed = 2;  // as the death clip is played
    // At double speed 16 frames add 0.5 s to the clip's 0.25 s, and time 0.75 gives x 7.5.
    h.step(16);
    EXPECT_NEAR(x(), 7.5f, 1e-4f);
}

TEST_F(AnimationTest, WrapModesAtOneAndAQuarterClipLengths) {
    struct Case {
        WrapMode mode;
        float x;
        bool playing;
    };
    // At 1.25 s Loop wraps to 0.25 and gives 2.5, while PingPong is on its way back at 0.75 and
    // gives 7.5. ClampForever holds the end pose like Once but still counts as playing. Default
    // ends like Once here because neither the clip nor the component sets a mode.
    const Case cases[] = {
        {WrapMode::Once, 10, false},  // the last pose stays, the state stops
        {WrapMode::Default, 10, false},   {WrapMode::Loop, 2.5f, true},
        {WrapMode::PingPong, 7.5f, true}, {WrapMode::ClampForever, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        anim->addClip(slide("clip"));
        anim->state("clip")->wrapMode = c.mode;
        anim->play("clip");
        h.step(80);  // 1.25 s
        EXPECT_NEAR(x(), c.x, 1e-3f);
        EXPECT_EQ(anim->isPlaying("clip"), c.playing);
        anim->stop();
        // Clears the pose, since the 10 left by Once would otherwise satisfy the Default case even
        // if nothing were sampled.
        obj->transform().setLocalPosition({});
    }
}

TEST_F(AnimationTest, WrapModeFallsBackFromStateToClipToAnimation) {
    auto c = slide("run");
    c->wrapMode = WrapMode::Loop;
    anim->addClip(c);
    anim->wrapMode = WrapMode::Once;
    anim->play("run");
    // 1.25 s is past the end of the clip, so it is still playing only if the clip's Loop beats the
    // component's Once.
    h.step(80);
    EXPECT_TRUE(anim->isPlaying("run"));
    // Changed during playback through the shared pointer, so the mode must be looked up while
    // playing and not fixed by play.
    c->wrapMode = WrapMode::Default;  // now the animation's Once decides
    h.step(64);
    EXPECT_FALSE(anim->isPlaying("run"));
}

// Both clips hold a constant x, 0 for idle and 8 for run, so x depends on the weights alone: half
// of each gives 0.5 · 0 + 0.5 · 8 = 4.
TEST_F(AnimationTest, CrossFadeBlendsWeightsThenStopsTheOldClip) {
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->addPositionKey("", 0, {0, 0, 0});
    idle->addPositionKey("", 1, {0, 0, 0});
    idle->wrapMode = WrapMode::Loop;
    auto run = std::make_shared<AnimationClip>("run");
    run->addPositionKey("", 0, {8, 0, 0});
    run->addPositionKey("", 1, {8, 0, 0});
    run->wrapMode = WrapMode::Loop;
    anim->addClip(idle);
    anim->addClip(run);
    anim->play("idle");
    h.step(10);

    ASSERT_TRUE(anim->crossFade("run", 0.5f));
    h.step(16);  // half of the fade
    EXPECT_NEAR(anim->state("run")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(anim->state("idle")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(x(), 4, 1e-4f);
    EXPECT_TRUE(anim->isPlaying("idle"));
    EXPECT_TRUE(anim->isPlaying("run"));
    EXPECT_NEAR(anim->state("run")->time, 0.25f, 1e-6f) << "a stopped clip fades in from 0";

    // Completes 32 frames, the full 0.5 s of the fade; the old clip must now be stopped and not
    // just weigh nothing.
    h.step(16);
    EXPECT_NEAR(anim->state("run")->weight, 1, 1e-6f);
    EXPECT_FALSE(anim->isPlaying("idle"));
    EXPECT_NEAR(x(), 8, 1e-4f);

    // Back again with no fade time: an instant switch.
    anim->crossFade("idle", 0);
    // The switch needs no fade, but the pose is still written by a frame.
    h.step();
    EXPECT_NEAR(x(), 0, 1e-5f);
    EXPECT_FALSE(anim->isPlaying("run"));
}

TEST_F(AnimationTest, AMissingClipLogsOnceAndTheCurrentClipGoesOn) {
    auto walk = slide("walk");
    walk->wrapMode = WrapMode::Loop;
    anim->addClip(walk);
    anim->play("walk");
    h.step(16);
    // Counts the matching lines in the engine's log. Three failed calls, made through both play
    // and crossFade, must add up to one line.
    const auto missing = [&] {
        int n = 0;
        for (const std::string& line : h.engine().log().lines())
            if (line.find("no clip 'goToFly'") != std::string::npos) ++n;
        return n;
    };
    EXPECT_FALSE(anim->crossFade("goToFly", 0.3f));
    EXPECT_FALSE(anim->play("goToFly"));
    EXPECT_FALSE(anim->crossFade("goToFly", 0.3f));
    EXPECT_EQ(missing(), 1);
    EXPECT_TRUE(anim->isPlaying("walk"));
    // A failed crossFade must not have begun to fade out the running clip.
    EXPECT_NEAR(anim->state("walk")->weight, 1, 1e-6f);
    h.step(16);
    EXPECT_NEAR(anim->state("walk")->time, 0.5f, 1e-6f) << "the walk keeps its time";
    EXPECT_NEAR(x(), 5, 1e-4f);
}

TEST_F(AnimationTest, PlayKeepsTheTimeOfAClipAlreadyPlaying) {
    anim->addClip(slide("walk"));
    anim->state("walk")->wrapMode = WrapMode::Loop;
    anim->play("walk");
    h.step(16);
    // Does not rewind: the two steps add up to 0.5 s, where a restart would show 0.25. Only after
    // stop does play begin from 0 again.
    anim->play("walk");
    h.step(16);
    EXPECT_NEAR(anim->state("walk")->time, 0.5f, 1e-6f);
    anim->stop("walk");
    anim->play("walk");
    h.step(16);
    EXPECT_NEAR(anim->state("walk")->time, 0.25f, 1e-6f);
}

TEST_F(AnimationTest, TracksDriveChildrenAndRotationsAndLeaveUnanimatedPropertiesAlone) {
    GameObject* leg = createObject("Leg", &obj->transform());
    GameObject* foot = createObject("Foot", &leg->transform());
    // Differs from the default scale of 1, so a track that wrote scale without having keys for it
    // would be caught.
    foot->transform().setLocalScale({2, 2, 2});
    auto c = std::make_shared<AnimationClip>("kick");
    c->addRotationKey("Leg", 0, Quaternion::identity());
    c->addRotationKey("Leg", 1, Quaternion::euler(0, 90, 0));
    c->addPositionKey("Leg/Foot", 0, {0, -1, 0});
    c->addPositionKey("Leg/Foot", 1, {0, -1, 1});
    // Names no existing child. The track must be skipped without disturbing the others.
    c->addPositionKey("Missing/Child", 0, {5, 5, 5});
    anim->addClip(c);
    anim->play("kick");
    // Half of the one-second clip: the yaw is 45 of 90 degrees and the foot's z is 0.5.
    h.step(32);
    EXPECT_NEAR(Quaternion::angle(leg->transform().localRotation(), Quaternion::euler(0, 45, 0)), 0,
                0.01f);
    EXPECT_NEAR(foot->transform().localPosition().z, 0.5f, 1e-4f);
    EXPECT_EQ(foot->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(obj->transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipOnActivation) {
    GameObject* g = createObject("Bird");
    // Inactive before the component is added, so the clip can be set before activation looks for
    // it.
    g->setActive(false);
    auto* a = g->addComponent<Animation>();
    a->clip = slide("idle1");
    EXPECT_FALSE(a->isPlaying());
    g->setActive(true);
    // Checked before any step, so activation itself starts the clip.
    EXPECT_TRUE(a->isPlaying("idle1"));
    h.step(32);
    EXPECT_NEAR(g->transform().localPosition().x, 5, 1e-4f);
    g->setActive(false);
    h.step(32);  // inactive: not advanced
    EXPECT_NEAR(a->state("idle1")->time, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace hv
