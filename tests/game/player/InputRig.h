#pragma once

#include <vector>

#include "content/ui/GuiControlBuilder.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/PlayerLinks.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/InputClavier.h"
#include "game/player/InputGyro.h"
#include "game/player/InputTactil.h"
#include "game/player/PlayerMove.h"
#include "game/ui/ManageGUI.h"
#include "platform/vehicle/VehicleController.h"

namespace game::test {

/// The whole-map view as a list of calls: +1 shown, −1 hidden.
class RecordingMap : public WholeMapView {
public:
    std::vector<int> calls;
    void wholemapShow() override { calls.push_back(1); }
    void wholemapHide() override { calls.push_back(-1); }
};

/// The controls of the world scene (the real layout on an 800 × 480 screen with the default
/// ratios), a camera and a bare player car with the real command interface and the three
/// input components. Input is applied with frame(): the raw state, then the input phase.
struct InputRig {
    hv::GameObject* player = nullptr;
    PlayerMove* move = nullptr;
    hv::VehicleController* vehicle = nullptr;
    GyroManage* beacons = nullptr;
    InputTactil* tactil = nullptr;
    InputClavier* clavier = nullptr;
    InputGyro* gyro = nullptr;
    CameraMove* camera = nullptr;
    ManageGUI* layout = nullptr;
    RecordingMap* map = nullptr;

    void build() {
        // The on-screen controls are a touch platform's.
        hv::Engine::get().screen().touchPlatform = true;
        camera = hv::createObject("Main Camera")->addComponent<CameraMove>();
        content::GuiControlOptions options;
        options.decorateMapButton = [this](hv::GameObject& b) {
            map = b.addComponent<RecordingMap>();
        };
        layout = content::buildGuiControl(options)->getComponent<ManageGUI>();
        {
            hv::World::BuildScope scope(hv::Engine::get().world());
            player = hv::createObject("Player");
            vehicle = player->addComponent<hv::VehicleController>();
            beacons = player->addComponent<GyroManage>();
            move = player->addComponent<PlayerMove>();
            tactil = player->addComponent<InputTactil>();
            clavier = player->addComponent<InputClavier>();
            gyro = player->addComponent<InputGyro>();
        }
        move->StartMe();
        tactil->StartMe();
        clavier->StartMe();
    }

    /// Fingers down this frame as (id, x, y); lifted ones end.
    struct Finger {
        int id;
        float x, y;
    };
    void fingers(std::vector<Finger> down) {
        auto& raw = hv::input().raw().fingers;
        raw.clear();
        for (const Finger& f : down)
            raw.push_back({f.id, {f.x, f.y}, false});
        hv::input().beginFrame(1.f / 60.f);
    }
    /// One frame of touches routed by the touch component.
    void touchFrame(std::vector<Finger> down) {
        fingers(std::move(down));
        tactil->UpdateMe(move);
    }
    /// One frame of keyboard and mouse for the keyboard component.
    void mouseFrame(float x, float y, bool left) {
        hv::RawInput& raw = hv::input().raw();
        raw.mousePosition = {x, y};
        raw.mouseButtons[0] = left;
        hv::input().beginFrame(1.f / 60.f);
        clavier->UpdateMe(move);
    }

    // Centres of the controls in the right-handed layout at ratio 1 (P 198, p32 32, p8 8).
    static constexpr float kThrottleX = 704 + 198 / 2.1f / 2, kThrottleY = 32 + 1.28f * 198 / 2;
    static constexpr float kSteerX = 40 + 99, kSteerY = 80 + 198 / 2.1f / 2;
    static constexpr float kBeaconX = 538 + 48, kBeaconY = 72 + 48;
    static constexpr float kMapX = 800 - 0.35f * 198, kMapY = 480 - 0.35f * 198;
    static constexpr float kDragX = 400, kDragY = 280;
};

}  // namespace game::test
