#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class StarsOne;
class Write;

/// The ten bonus stars of the world, on "MainStars" (their parent). A star driven through in
/// free drive is collected for good: three stars for the star total, a balloon effect, and the
/// HUD banner with the count found. The stars hide during missions and, in free drive, only
/// those within Config::ObjectDistance of the car show (checked on the detail-refresh tick).
class StarsMain : public hv::Component {
public:
    static constexpr int kStarsInWorld = 10;
    static constexpr int kStarsPerPickup = 3;
    static constexpr float kBannerSeconds = 4;

    std::vector<hv::Ref<StarsOne>> allStars;
    hv::Ref<Write> myWrite;
    /// Set in the scene: resource path of the effect made where a star is collected.
    std::string balloonExplode;
    int findStars = 0;  ///< stars found so far ("findstars")
    hv::Ref<hv::GameObject> player;

    StarsMain();
    /// Shows the stars not yet collected (`yes`) or hides them all.
    void ActiveAllStars(bool yes);
    /// A star at `pos` was collected.
    void GetOneMore(const hv::Vector3& pos);

    void awake() override;
    void update() override;

private:
    void WriteClearLimit();
};

}  // namespace game
