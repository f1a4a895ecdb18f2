#pragma once

namespace game {

/// What the mission manager needs of the map (`MapGui` on "MapButton"), which derives from
/// it: the flag that hides the map while a mission is loaded or played.
struct MapActivity {
    virtual ~MapActivity() = default;
    bool isActive = true;
};

}  // namespace game
