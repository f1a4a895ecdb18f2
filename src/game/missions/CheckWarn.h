#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/PartnerRef.h"
#include "game/core/RaceLinks.h"

namespace hv {
class Collider;
class Material;
}  // namespace hv

namespace game {

class CheckMain;

/// One checkpoint of a course: a trigger volume with a coloured, textured renderer, linked to
/// the next and the previous checkpoint. Only the lit checkpoint (blue, alpha 145/255) takes
/// the player's car; an unlit one leaves the scene, or stays in it fully transparent with
/// `StayActive` so that its volume keeps counting the AI cars of a race. In a checkpoint course
/// it reports the player to the course controller, in a race to the race controller on its
/// parent, and per lap it records which AI cars passed it.
class CheckWarn : public hv::Component {
public:
    std::shared_ptr<hv::Material> thisRenderer;  ///< its own renderer's material
    hv::Color color2{0, 0, 0, 0};                ///< unlit: fully transparent
    hv::Ref<CheckMain> myCheckmain;              ///< course controller (checkpoint missions)
    PartnerRef<RaceCourse> myRace;               ///< race controller on the parent (races)
    hv::Ref<CheckWarn> nextCheck;                ///< set in the scene; none on the last one
    hv::Ref<CheckWarn> previousCheck;            ///< set in the scene; read by the race
    hv::Color color1 = hv::Color::white();       ///< set in the scene; not read
    int TilingX = 1;                             ///< set in the scene: texture repetitions
    int TilingY = 1;
    bool StayActive = false;  ///< set in the scene: stay in the scene (transparent) when unlit
    bool isActive = false;    ///< this is the lit checkpoint
    std::vector<RacePosition> AIPassCheckByTour;          ///< per lap, the AI cars that passed it
    hv::Color colorPerso{0, 0.29803923f, 1, 0.5686275f};  ///< lit colour

    /// Lights the checkpoint: it is active in the scene and drawn in the lit colour.
    void startClignote();
    /// Unlights it: transparent with StayActive, otherwise its object is deactivated.
    void stopClignote();

    void awake() override;
    void start() override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    void setColor(const hv::Color& c);
};

}  // namespace game
