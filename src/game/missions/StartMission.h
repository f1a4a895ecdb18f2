#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hv {
class Collider;
class ParticleEmitter;
class Renderer;
class TextMesh;
}  // namespace hv

namespace game {

class ManageMission;

/// A mission marker in the world, a child of "Missions". It shows the mission number and the
/// best rating as three stars and pre-launches its mission when the player's car (layer 8)
/// stays in its trigger volume in free drive. It also carries the car's start and respawn
/// points and the world changes its mission needs. It fires once per visit: every collider of
/// the car has to leave (or the marker be re-activated) before it can fire again.
class StartMission : public hv::Component {
public:
    int ID = 1;        ///< set in the scene: the mission's Id in the catalogue
    std::string Desc;  ///< set in the scene; not read
    /// Set in the scene: objects deactivated while the mission runs (may be empty).
    std::vector<hv::Ref<hv::GameObject>> HideObject_M;
    float Speed_M = 0;     ///< set in the scene: top speed during the mission, 0 keeps it
    float CamAngleY = 12;  ///< set in the scene: camera angle during the mission
    hv::Ref<hv::ParticleEmitter> emit1, emit2;  ///< set in the scene
    hv::Ref<hv::Renderer> Star1, Star2, Star3;  ///< set in the scene
    hv::Ref<hv::TextMesh> Text;                 ///< the label above the marker
    hv::Ref<ManageMission> manageMission;
    int nbStar = 0;
    int nbEnter = 0;         ///< colliders of the car inside the volume
    bool isGoingOn = false;  ///< fired; waits for the car to leave
    /// Set in the scene (else the children "ReSpawn" and "SpawnStart"): where the car is put
    /// after the mission or on a reset, and when the mission is launched.
    hv::Ref<hv::GameObject> ReSpawn;
    hv::Ref<hv::GameObject> SpawnStart;
    int nbMission = 0;  ///< catalogue position + 1

    void awake() override;
    void onEnable() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onTriggerStay(hv::Collider& other) override;
    void onTriggerExit(hv::Collider& other) override;

private:
    void setEmitting(bool on);
    void showStars();
};

}  // namespace game
