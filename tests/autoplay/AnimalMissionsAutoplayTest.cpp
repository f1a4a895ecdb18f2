/*
 * Lets the autopilot play the missions with animals, then inspects the animals still in the scene
 * under the "Mission" object. The detailed tests compare what each animal shows with the global
 * score, so they read the scene before the fixture tears it down.
 */
#include "autoplay/AutoplayRun.h"
#include "engine/core/Api.h"
#include "engine/render/Animation.h"
#include "game/ai/SanglierOne.h"
#include "game/ai/WolfCheck.h"
#include "game/ai/WolfOne.h"
#include "game/core/HudFormat.h"

namespace autoplay::test {

// The boar crossings on the lake road (7) and the south road (19), the wolves at the farm (8).
INSTANTIATE_TEST_SUITE_P(AnimalMissions, AutoplayWins, ::testing::Values(7, 8, 19),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

TEST_F(AutoplayRun, RushingThroughTheBoarsAtFullSpeedHitsThemAndCostsTheThirdStar) {
    start("mission:19,rush");
    playToTheEnd();
    const auto& r = autoplay().result();
    // Hitting boars costs stars but not the mission, so the run must still be won.
    ASSERT_TRUE(r.won) << r.reason;
    EXPECT_LT(r.stars, 3);
    EXPECT_GE(game::Config::currentScore, 1);
    EXPECT_EQ(r.score, game::HudFormat::shortFloat(game::Config::currentScore));
    // Each boar hit lies on its side and stays down.
    int down = 0;
    for (const game::SanglierOne* b :
         hv::GameObject::find("Mission")->getComponentsInChildren<game::SanglierOne>()) {
        // Boars that were not hit are left out; only the fallen ones are checked and counted.
        if (!b->isDead) continue;
        ++down;
        const hv::Animation* anim = b->gameObject().getComponentInChildren<hv::Animation>();
        EXPECT_TRUE(anim->isPlaying("death"));
        const hv::Transform* body = b->transform().find("Model/Body");
        ASSERT_NE(body, nullptr);
        const float roll = body->localEulerAngles().z;
        EXPECT_NEAR(roll, 88, 2) << "on its side";
    }
    // Ties the scene to the score: with three boars down, currentScore must be 3, so none may
    // count twice.
    EXPECT_EQ(down, static_cast<int>(game::Config::currentScore));
}

TEST_F(AutoplayRun, TheWolvesAreDrivenOffAlongTheirChainsWithoutOneHurt) {
    start("mission:8");
    playToTheEnd();
    ASSERT_TRUE(autoplay().result().won);
    EXPECT_EQ(game::Config::currentScore, 0);
    int gone = 0;
    for (const game::WolfOne* w :
         hv::GameObject::find("Mission")->getComponentsInChildren<game::WolfOne>()) {
        EXPECT_TRUE(w->isOut);
        EXPECT_EQ(w->currentCheck->nextId.get(), nullptr) << "it ran its chain to the end";
        ++gone;
    }
    // Without this count the loop would also pass if it found no wolves at all.
    EXPECT_EQ(gone, 5);
    EXPECT_NE(runner_->report().find("\"driven\":5"), std::string::npos);
}

}  // namespace autoplay::test
