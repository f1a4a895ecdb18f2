#pragma once

namespace game {

/// Builds the compiled-in mission catalogue.
struct InitMissions {
    /// Replaces Config::AllMissions with the 25 catalogue records, ordered by Id (1 to 25).
    /// Safe to call again: the list is cleared first, so it always ends with 25 records.
    static void setAllMissions();
};

}  // namespace game
