#pragma once

#include <string>
#include <vector>

#include "content/art/AiCarModels.h"
#include "content/cars/AiCars.h"
#include "engine/core/Api.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/AiCarLinks.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "support/GameFixture.h"

namespace hv::test {

/// Every report an AI car can make, recorded on the stand-in "Mission" object.
class FakeWatch : public Component,
                  public game::EscapeWatch,
                  public game::SpeederWatch,
                  public game::DodgeWatch,
                  public game::EscortWatch {
public:
    int outs = 0, escapes = 0, speederAway = 0, escortTouches = 0;
    std::vector<game::AIMain*> dodgeTouches;
    void isOUT(bool) override { ++outs; }
    void finishOK() override { ++escapes; }
    void MissionFailed() override { ++speederAway; }
    void CollisionAi(game::AIMain* car) override { dodgeTouches.push_back(car); }
    void CollisionAi() override { ++escortTouches; }
};

/// A flat ground (layer 9, top at y 0), "Player" (a static box on layer 8, far away unless
/// moved), "Mission" with the FakeWatch, and AI cars on paths of goal groups.
class AiCarTest : public GameTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        GameTest::SetUp();
        ground_ = createObject("Ground");
        ground_->transform().setPosition({0, -1, 0});
        ground_->addComponent<BoxCollider>(Vector3{800, 2, 800});
        ground_->setLayer(9);
        player_ = createObject("Player");
        player_->transform().setPosition({300, 1, 300});
        player_->addComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.4f});
        player_->setLayer(8);
        watch_ = createObject("Mission")->addComponent<FakeWatch>();
        mission(game::Config::typeNoEscape);
        game::RunState::setForTests(game::Step::InGameButNotReady);
    }

    /// The current mission is of `type`, with `laps` as its first option.
    static void mission(int type, float laps = 1) {
        game::OneMission m;
        m.Type = type;
        m.opt1 = laps;
        game::Config::currentMISSION = m;
    }

    /// A goal group at `at` with child points at `points` (world positions).
    game::AIChecks* group(const Vector3& at, const std::vector<Vector3>& points = {}) {
        World::BuildScope scope(world());
        GameObject* g = createObject("Group");
        g->transform().setPosition(at);
        for (const Vector3& p : points) {
            GameObject* c = createObject("Point", &g->transform());
            c->transform().setPosition(p);
        }
        return g->addComponent<game::AIChecks>();
    }
    static void link(const std::vector<game::AIChecks*>& groups) {
        for (size_t i = 0; i + 1 < groups.size(); ++i)
            groups[i]->nextId = groups[i + 1];
    }

    /// An AI car at `at` facing `yaw` on the path from `first`.
    game::AIMain* car(const Vector3& at, float yaw, game::AIChecks* first,
                      content::AiCarSpec spec = {}) {
        World::BuildScope scope(world());
        if (spec.look.kind == content::art::AiCarKind::Civilian)
            spec.look = content::art::civilianLook(0);
        return content::buildAiCar(spec, *parent(), at, yaw, first);
    }
    Transform* parent() {
        if (!holder_) holder_ = createObject("Cars");
        return &holder_->transform();
    }
    /// A straight path north from the origin: groups every 40 units up to `length`.
    game::AIChecks* northPath(float length) {
        std::vector<game::AIChecks*> groups;
        for (float z = 40; z <= length; z += 40)
            groups.push_back(group({0, 0, z}));
        link(groups);
        return groups.front();
    }

    void run(float seconds) { h.runFor(seconds); }
    static Rigidbody& body(game::AIMain& c) { return *c.gameObject().getComponent<Rigidbody>(); }

    GameObject* ground_ = nullptr;
    GameObject* player_ = nullptr;
    GameObject* holder_ = nullptr;
    FakeWatch* watch_ = nullptr;
};

}  // namespace hv::test
