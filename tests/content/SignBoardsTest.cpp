// The direction signs of the world scene, played headless: every blue board carries its
// Chinese lettering, facing the road it stands beside, pointing down it to a place.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/art/SceneryModels.h"
#include "content/world/RoadNetwork.h"
#include "content/world/SignBoards.h"
#include "content/world/SignRoutes.h"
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
    std::set<std::string> readings;
    for (hv::GameObject* board : boards) {
        SCOPED_TRACE(board->name);
        auto* text = board->getComponent<hv::TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find("公里"), std::string::npos) << "kilometres, in Chinese";
        readings.insert(text->text);
        const content::world::SignPlace* named = nullptr;
        for (const auto& place : content::world::signPlaces())
            if (text->text.find(place.label) != std::string::npos) named = &place;
        ASSERT_NE(named, nullptr) << text->text << " names none of the world's places";
        // World text reads from a camera looking along its +z: that camera stands on the road
        // side of the board, so the road lies behind the text's +z and not ahead of it.
        const Vector3 p = board->transform().position();
        const Vector3 f = board->transform().forward();
        const Vector3 toward = p - f * 4.0f, away = p + f * 4.0f;
        EXPECT_LT(roads.distanceToRoad(toward), roads.distanceToRoad(away));
        EXPECT_LT(roads.distanceToRoad(p), 4.0f) << "beside its road";

        // No road is shorter than the crow's way to where the roads come nearest the place,
        // and the sign stands well short of it.
        const float km = std::stof(
            text->text.substr(text->text.find(named->label) + std::string(named->label).size()));
        const Vector3 reached =
            roads.nearest({named->position.x, 0, named->position.y}, 400).point;
        const float crow = (Vector3{p.x, 0, p.z} - Vector3{reached.x, 0, reached.z}).magnitude();
        EXPECT_GE(km * 1000 + 50, crow) << text->text;
        EXPECT_GE(km, 0.1f) << text->text;

        // The arrow points down the sign's road, away from the junction at its mouth.
        const bool right = text->text.rfind("→", 0) == 0, left = text->text.rfind("←", 0) == 0;
        if (right || left) {
            const Vector3 arrow = content::world::rightOf(f) * (right ? 1.0f : -1.0f);
            float nearestNode = 1e9f;
            Vector3 junction;
            for (const auto& n : roads.nodes()) {
                const float d =
                    (Vector3{n.position.x, 0, n.position.z} - Vector3{p.x, 0, p.z}).magnitude();
                if (d < nearestNode) nearestNode = d, junction = {n.position.x, 0, n.position.z};
            }
            const Vector3 flatP{p.x, 0, p.z};
            EXPECT_GT((flatP + arrow * 15.0f - junction).magnitude(),
                      (flatP - arrow * 15.0f - junction).magnitude())
                << text->text;
        }
    }
    EXPECT_GE(readings.size(), 3u) << "the signs point to different places";
}

}  // namespace
