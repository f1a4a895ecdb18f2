#pragma once

namespace game {

class AIMain;

// An AI car reports to the controller of the mission it drives in. The controllers know the
// car's full class; the car knows each of them only through the small interface below that
// carries exactly what it tells, found on the template's object "Mission" (PartnerRef), so the
// AI cars do not depend on the missions that use them.

/// The gangster chase, as its cars see it.
class EscapeWatch {
public:
    virtual ~EscapeWatch() = default;
    /// A gangster car was wrecked.
    virtual void isOUT(bool playMusic) = 0;
    /// A gangster car reached the end of its path.
    virtual void finishOK() = 0;
};

/// A radar mission, as its speeding car sees it.
class SpeederWatch {
public:
    virtual ~SpeederWatch() = default;
    /// The speeder reached the end of its path: it got away.
    virtual void MissionFailed() = 0;
};

/// The wrong-way bridge, as its oncoming cars see it.
class DodgeWatch {
public:
    virtual ~DodgeWatch() = default;
    /// The player's car touched `car`.
    virtual void CollisionAi(AIMain* car) = 0;
};

/// The escort, as the escorted car sees it.
class EscortWatch {
public:
    virtual ~EscortWatch() = default;
    /// The player's car touched the escorted car.
    virtual void CollisionAi() = 0;
};

}  // namespace game
