#pragma once

#include <cmath>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/missions/MissionTemplates.h"
#include "content/world/RoadNetwork.h"
#include "engine/core/Api.h"
#include "engine/math/Vector3.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace worldtest {

/// Distance on the ground, height left out.
inline float planar(const hv::Vector3& a, const hv::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// A mission's template instantiated in the world scene as its mission would be; each test's
/// mission is taken away after it.
class MissionTemplateSuite : public SceneSuite {
protected:
    hv::GameObject* launch(int id) {
        game::Config::currentMISSION =
            game::Config::AllMissions.at(static_cast<size_t>(game::Utils::MissionGetPosFromId(id)));
        hv::GameObject* root = hv::instantiate(content::missionTemplatePath(id));
        h().step();
        return root;
    }
    void TearDown() override { clear(); }
    static void clear() {
        if (hv::GameObject* m = hv::GameObject::find("Mission"))
            hv::destroy(&m->transform().root().gameObject());
        h().step();
    }
    static const content::world::RoadGraph& roads() { return *content::world::RoadNetwork::find(); }
    template <class T>
    static std::vector<T*> all(hv::GameObject* root) {
        return root->getComponentsInChildren<T>(true);
    }
};

}  // namespace worldtest
