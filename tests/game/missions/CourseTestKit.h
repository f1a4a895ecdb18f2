#pragma once

// Small mission templates for the course, rescue and clearing rules, laid out in the empty
// test world of MissionWorlds.h along x = 100 north of marker A's start point.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/Clignote.h"
#include "game/missions/ConeTouched.h"
#include "game/missions/DemolitionCount.h"
#include "game/missions/DemolitionOne.h"
#include "game/missions/EndMission.h"
#include "game/missions/GrassTouched.h"
#include "game/missions/RescueMain.h"

namespace hv::test::course {

inline constexpr float kX = 100;
/// Checkpoints of the test course, in chain order.
inline const std::vector<Vector3> kChecks = {{kX, 0.8f, 100}, {kX, 0.8f, 130}, {kX, 0.8f, 160}};
inline constexpr Vector3 kGoal{kX, 0.8f, 200};
inline constexpr Vector3 kCone{kX + 40, 0.8f, 100};
inline constexpr Vector3 kGrass{kX + 80, 0.8f, 100};
/// The accident scene of the rescue test template.
inline constexpr Vector3 kScene{kX, 0.5f, 300};
/// Objects of the clearing test template, 20 units apart east of the course.
inline Vector3 demolitionObject(int i) {
    return {kX + 40 + 20.0f * static_cast<float>(i), 0.8f, 100};
}

inline GameObject* drawn(GameObject* g, const Vector3& size) {
    g->addComponent<MeshFilter>()->mesh = MeshBuilder::box(size);
    auto* r = g->addComponent<MeshRenderer>();
    auto m = std::make_shared<Material>("TestCheck");
    m->setMainTexture(std::make_shared<Texture>(4, 4));
    r->setSharedMaterial(m);
    return g;
}

inline GameObject* trigger(const char* name, Transform* parent, const Vector3& at,
                           const Vector3& size) {
    GameObject* g = createObject(name, parent);
    g->transform().setPosition(at);
    g->addComponent<BoxCollider>(size)->setIsTrigger(true);
    return g;
}

inline GameObject* root(int id) {
    return createObject("M" + std::to_string(id) + "-prefab");
}

/// A goal with its blinker: disarmed (a course arms it) or live from the start.
inline void goal(Transform* parent, bool armed) {
    GameObject* g = drawn(trigger("EndMission", parent, kGoal, {8, 4, 4}), {8, 4, 4});
    auto* warn = g->addComponent<game::Clignote>();
    warn->isWarning = armed;
    warn->colorWarn = {1, 0.5f, 0, 1};
    g->addComponent<game::EndMission>();
}

/// Three checkpoints, a cone, a grass volume and the disarmed goal. `stayActive` marks the
/// middle checkpoint.
inline void registerCheckpointCourse(int id, bool stayActive = false) {
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, stayActive] {
            GameObject* r = root(id);
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<AudioSource>();
            auto* main = mission->addComponent<game::CheckMain>();
            std::vector<game::CheckWarn*> checks;
            for (const Vector3& p : kChecks) {
                GameObject* g =
                    drawn(trigger("Check", &mission->transform(), p, {8, 4, 2}), {8, 4, 0.2f});
                checks.push_back(g->addComponent<game::CheckWarn>());
            }
            for (size_t i = 0; i + 1 < checks.size(); ++i) {
                checks[i]->nextCheck = checks[i + 1];
                checks[i + 1]->previousCheck = checks[i];
            }
            checks[1]->StayActive = stayActive;
            main->firstCheck = checks.front();

            GameObject* cone = createObject("Cone", &mission->transform());
            cone->transform().setPosition(kCone);
            cone->addComponent<BoxCollider>(Vector3{0.6f, 1, 0.6f});
            cone->addComponent<game::ConeTouched>();
            trigger("Grass", &mission->transform(), kGrass, {4, 2, 4})
                ->addComponent<game::GrassTouched>();
            goal(&r->transform(), false);
            return r;
        });
}

/// The rescue controller with its accident scene "Beacon" at kScene.
inline void registerRescue(int id) {
    Engine::get().resources().registerTemplate("mission/M" + std::to_string(id) + "-prefab", [id] {
        GameObject* r = root(id);
        GameObject* scene = createObject("Beacon", &r->transform());
        scene->transform().setPosition(kScene);
        GameObject* mission = createObject("Mission", &r->transform());
        mission->addComponent<game::RescueMain>()->Beacon = scene;
        return r;
    });
}

/// The clearing controller, nine objects and the live goal.
inline void registerDemolition(int id, const std::string& balloon) {
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, balloon] {
            GameObject* r = root(id);
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<game::DemolitionCount>();
            for (int i = 0; i < 9; ++i) {
                GameObject* g =
                    trigger("Crate", &mission->transform(), demolitionObject(i), {3, 2, 3});
                g->addComponent<AudioSource>();
                g->addComponent<game::DemolitionOne>()->balloonExplode = balloon;
            }
            goal(&r->transform(), true);
            return r;
        });
}

}  // namespace hv::test::course
