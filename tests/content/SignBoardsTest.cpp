// The direction signs of the world scene, played headless: every blue board carries its
// Chinese lettering, facing the road it stands beside.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/art/SceneryModels.h"
#include "content/world/RoadNetwork.h"
#include "content/world/SignBoards.h"
#include "engine/core/Api.h"
#include "engine/render/TextMesh.h"

namespace {

using hv::Vector3;

class SignBoards : public worldtest::SceneSuite {};

TEST_F(SignBoards, EveryBoardReadsInChineseTowardsItsRoad) {
    hv::GameObject* root = worldtest::anyObject("SignBoards");
    ASSERT_NE(root, nullptr);
    const content::world::RoadGraph& roads = *content::world::RoadNetwork::find();
    const auto& boards = root->transform().children();
    EXPECT_GE(boards.size(), 6u) << "a sign at the mouth of the world's T junctions";
    for (hv::GameObject* board : boards) {
        SCOPED_TRACE(board->name);
        auto* text = board->getComponent<hv::TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, content::world::kSignText);
        EXPECT_NE(text->text.find("公里"), std::string::npos) << "kilometres, in Chinese";
        // World text reads from a camera looking along its +z: that camera stands on the road
        // side of the board, so the road lies behind the text's +z and not ahead of it.
        const Vector3 p = board->transform().position();
        const Vector3 f = board->transform().forward();
        const Vector3 toward = p - f * 4.0f, away = p + f * 4.0f;
        EXPECT_LT(roads.distanceToRoad(toward), roads.distanceToRoad(away));
        EXPECT_LT(roads.distanceToRoad(p), 4.0f) << "beside its road";
    }
}

}  // namespace
