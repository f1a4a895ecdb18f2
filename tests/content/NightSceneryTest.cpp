// The world scene after dark and in daylight, played headless: the houses' windows light up
// with the street lamps and go out at dawn, and the mission markers' labels turn to the view.

#include <gtest/gtest.h>

#include "content/WorldTestSupport.h"
#include "content/art/NightLamp.h"
#include "content/world/DayNightCycle.h"
#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/player/CameraMove.h"
#include "game/world/BillboardLook.h"

namespace {

using content::world::DayNightCycle;
using hv::Vector3;

class NightScenery : public worldtest::SceneSuite {
protected:
    /// Sets the clock and lets the lamps look at the sky (about once a second each).
    static void at(float hour) {
        hv::findObjectOfType<DayNightCycle>()->hour = hour;
        h().step(80);
    }
};

TEST_F(NightScenery, TheHousesWindowsLightUpAfterDuskAndGoOutAtDawn) {
    hv::GameObject* root = worldtest::anyObject("LitWindows");
    ASSERT_NE(root, nullptr);
    auto* lamp = root->getComponent<content::art::NightLamp>();
    ASSERT_NE(lamp, nullptr);
    size_t panes = 0;
    for (hv::GameObject* chunk : root->transform().children())
        panes += chunk->getComponent<hv::MeshFilter>()->mesh->triangles().size() / 6;
    EXPECT_GE(root->transform().children().size(), 3u)
        << "in the village, at the farm, on the airfield";
    EXPECT_GT(panes, 150u) << "a village's worth of lit windows";
    struct Case {
        float hour;
        bool lit;
    };
    for (const Case c : {Case{22, true}, Case{12, false}, Case{2.5f, true}, Case{9, false}}) {
        SCOPED_TRACE(c.hour);
        at(c.hour);
        EXPECT_EQ(lamp->lit(), c.lit);
        for (hv::GameObject* chunk : root->transform().children())
            EXPECT_EQ(chunk->activeSelf(), c.lit) << chunk->name;
    }
}

TEST_F(NightScenery, MarkerLabelsFaceTheViewFromEverySide) {
    hv::Camera* cam = hv::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Held where the test turns it (the follower would swing it back behind the car).
    auto* follow = cam->gameObject().getComponent<game::CameraMove>();
    ASSERT_NE(follow, nullptr);
    follow->setEnabled(false);
    int labels = 0;
    for (float yaw : {0.f, 120.f, 240.f}) {
        cam->transform().setRotation(hv::Quaternion::euler(10, yaw, 0));
        h().step(1);
        const Vector3 forward = cam->transform().forward();
        labels = 0;
        for (const auto& o : engine().world().objects()) {
            if (o->name != "Label" || !o->getComponent<game::BillboardLook>()) continue;
            ++labels;
            EXPECT_GT(Vector3::dot(o->transform().forward(), forward), 0.999f) << yaw;
        }
    }
    follow->setEnabled(true);
    EXPECT_GE(labels, 20) << "every mission marker's label";
}

}  // namespace
