/*
 * Places objects at chosen ground distances from the player and checks which of them the detail
 * managers leave active. ManageQuality supplies the distance limit and raises a periodic refresh
 * tick; ManageObject and the ManageObjectDetail groups re-evaluate distances on it. After moving
 * the player or changing the mission state a test therefore has to call tick() before it looks at
 * the result. The last test covers DetailShow, which works without these managers.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/DistanceObject.h"
#include "game/world/DetailShow.h"
#include "game/world/ManageObject.h"
#include "game/world/ManageObjectDetail.h"
#include "game/world/ManageQuality.h"
#include "platform/ads/AdService.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::Config;
using game::MissionStep;
using game::RunState;

// High quality: the object distance is 600.
constexpr float kLimit = 600;

class DetailManagersTest : public GameTest {
protected:
    GameObject* player = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        Config::Quality = 1;
    }
    /// An object at ground distance (x + z) from the car at the origin, carrying T.
    template <class T>
    GameObject* tagged(const char* name, float x, float z) {
        GameObject* g = createObject(name);
        // Distance is |x| + |z|, not the straight line: (400, −200) counts as 600 although it is
        // only about 447 away. Adding the height of 40 would push the objects placed exactly at
        // the limit out of range.
        g->transform().setPosition({x, 40, z});  // height never counts
        g->addComponent<T>();
        return g;
    }
    // Tests call this last in their build scope, after the objects to be managed. The player
    // starts at the origin, so an object's coordinates give its distance directly.
    void buildManagers() {
        player = createObject("Player");
        GameObject* fps = createObject("Fps");
        fps->addComponent<game::ManageQuality>();
        fps->addComponent<game::ManageObject>();
    }
    /// Forces a refresh tick and runs until every component has seen it (those made before
    /// the quality manager see it in the frame after it is raised).
    void tick() {
        // Far above the refresh interval of about a second, so the quality manager raises the tick
        // in its next frame instead of waiting it out.
        Config::refreshObjectQualityTime = 999;
        h.step(2);
    }
};

TEST_F(DetailManagersTest, TaggedObjectsShowWithinTheirInclusiveLimits) {
    GameObject *atLimit, *beyond, *miniAt, *miniBeyond, *mission, *missionFar;
    {
        World::BuildScope scope(world());
        atLimit = tagged<game::DistanceObject>("AtLimit", 400, -200);
        beyond = tagged<game::DistanceObject>("Beyond", 400.5f, 200);
        miniAt = tagged<game::DistanceObjectMini>("MiniAt", 0, kLimit / 3);
        // 100 + 101 = 201, one past the mini limit of 200, which is a third of the normal one.
        miniBeyond = tagged<game::DistanceObjectMini>("MiniBeyond", 100, kLimit / 3 - 99);
        mission = tagged<game::DistanceObjectMission>("Mission", -300, 300);
        missionFar = tagged<game::DistanceObjectMission>("MissionFar", -301, 300);
        buildManagers();
    }
    h.step();
    EXPECT_TRUE(atLimit->activeSelf());
    EXPECT_FALSE(beyond->activeSelf());
    EXPECT_TRUE(miniAt->activeSelf());
    EXPECT_FALSE(miniBeyond->activeSelf());
    EXPECT_TRUE(mission->activeSelf());
    EXPECT_FALSE(missionFar->activeSelf());
    const auto* counts = GameObject::find("Fps")->getComponent<game::ManageObject>();
    // Each kind has one object inside its limit and one outside, so a count of 1 shows that the
    // two are told apart.
    EXPECT_EQ(counts->countObject, 1);
    EXPECT_EQ(counts->countObjectMini, 1);

    // Coming closer shows what was hidden.
    player->transform().setPosition({100, 0, 1});
    // From (100, 1) the distances are 300.5 + 199 = 499.5 for Beyond and 0 + 100 for MiniBeyond,
    // both within their limits.
    tick();
    EXPECT_TRUE(beyond->activeSelf());
    EXPECT_TRUE(miniBeyond->activeSelf());
}

TEST_F(DetailManagersTest, MissionObjectsKeepTheirStateDuringMissionsAndFollowSwitch302) {
    GameObject *near, *far;
    {
        World::BuildScope scope(world());
        near = tagged<game::DistanceObjectMission>("Near", 100, 0);
        far = tagged<game::DistanceObjectMission>("Far", 900, 0);
        buildManagers();
    }
    h.step();
    ASSERT_TRUE(near->activeSelf());
    ASSERT_FALSE(far->activeSelf());

    RunState::setForTests(MissionStep::InGame);
    // This swaps the roles: Near is now 800 away and Far 0. Without the running mission the next
    // tick would flip both.
    player->transform().setPosition({900, 0, 0});
    tick();
    EXPECT_TRUE(near->activeSelf()) << "unchanged while a mission runs";
    EXPECT_FALSE(far->activeSelf());

    RunState::setForTests(MissionStep::None);
    tick();
    EXPECT_FALSE(near->activeSelf());
    EXPECT_TRUE(far->activeSelf());

    // Far is still at distance 0, so only the switch can hide it.
    ads::AdService::install(engine()).setRemoteSwitch(302, false);
    tick();
    EXPECT_FALSE(far->activeSelf()) << "no mission objects while missions are off";
}

TEST_F(DetailManagersTest, AGroupHidesAtExactlyItsLimitAndIsTouchedOnlyOnAChange) {
    GameObject *anchor, *a, *b;
    game::ManageObjectDetail* group;
    {
        World::BuildScope scope(world());
        a = createObject("HouseA");
        b = createObject("HouseB");
        anchor = createObject("Village");
        // The group measures from this anchor: the houses stand at the origin beside the player
        // and are hidden all the same. Its limit is exclusive, unlike that of the tagged objects.
        anchor->transform().setPosition({0, 0, 2 * kLimit});
        group = anchor->addComponent<game::ManageObjectDetail>();
        group->DistanceMult = 2;
        group->allActive = {a, b};
        buildManagers();
    }
    // Two frames, because the group was made before the quality manager and sees the first tick
    // one frame late.
    h.step(2);
    EXPECT_FALSE(group->isActive) << "exactly at 600 × 2: hidden";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // Someone else shows one house; while the group stays out of range it is left alone.
    a->setActive(true);
    tick();
    EXPECT_TRUE(a->activeSelf());

    player->transform().setPosition({0, 0, 1});  // 1199 away
    tick();
    EXPECT_TRUE(group->isActive);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(DetailManagersTest, DetailShowRemovesItsObjectsAndDropsPerPixelLights) {
    GameObject *fence, *camObj;
    game::DetailShow* show;
    qualitySettings().pixelLightCount = 4;
    {
        World::BuildScope scope(world());
        fence = createObject("Fence");
        createObject("Kept");
        camObj = createObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->addComponent<Camera>();
        show = createObject("Detail")->addComponent<game::DetailShow>();
        show->objects = {fence};
    }
    h.step();
    // Looked up by name, since the object is destroyed and the fence pointer must not be used any
    // more.
    EXPECT_EQ(GameObject::find("Fence"), nullptr);
    EXPECT_NE(GameObject::find("Kept"), nullptr);
    EXPECT_EQ(qualitySettings().pixelLightCount, 0);
    show->setLowQuality();
    EXPECT_EQ(camObj->getComponent<Camera>()->renderingPath, RenderingPath::VertexLit);
    show->setHighQuality();
    EXPECT_EQ(camObj->getComponent<Camera>()->renderingPath, RenderingPath::Forward);
}

}  // namespace
}  // namespace hv::test
