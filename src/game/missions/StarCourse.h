#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/MissionRating.h"

namespace game {

/// A drive-to-the-goal mission with bonus stars on the way (the obstacle course and the
/// parking mission), on the template's object "Mission". The stars picked up are the score;
/// the goal trigger rates them just before the win. The controller itself never loses: a wreck
/// ends the mission through the car's own contacts.
class StarCourse : public MissionRating {
public:
    /// A star was picked up: the controller's sound, one more in Config::currentScore.
    void getStar();
    /// Rates the stars picked up against the mission's thresholds (≥ star3: 3, ≥ star2: 2,
    /// else 1) and writes the count as the score text. Does not end the mission.
    void MissionOK() override;

    void start() override;

protected:
    /// The objective shown in white with the guidance arrow once the course starts.
    virtual std::string objective() const = 0;
};

}  // namespace game
