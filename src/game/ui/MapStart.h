#pragma once

namespace game {

/// What the control layout needs of the map (`MapGui` on the scene object "MapButton"), which
/// implements it: the layout starts the map once the map button's rectangle is placed.
struct MapStart {
    virtual ~MapStart() = default;
    /// Sets the map up from the map button's rectangle.
    virtual void StartMe() = 0;
};

}  // namespace game
