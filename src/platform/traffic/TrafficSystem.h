#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficNetwork.h"

namespace traffic {

/// Where and how many traffic cars live.
struct TrafficSettings {
    int poolSize = 40;         ///< cars made when the system starts; never more, never again
    float spawnMin = 150;      ///< cars appear at least this far from the player (planar)
    float spawnMax = 380;      ///< ... and at most this far
    float despawn = 460;       ///< beyond this a car is taken off the road
    float slotSpacing = 24;    ///< spawn places along each lane
    float slotEndMargin = 12;  ///< no spawn place this close to a lane's ends
    float clearRadius = 24;    ///< a new car keeps this far from every other car
    float viewDistance = 280;  ///< cars never appear inside the camera's view nearer than this
    float viewHalfAngle = 55;  ///< degrees either side of the camera's forward axis
    float crashLinger = 20;    ///< seconds a crashed car lies before it may be taken away
    float stuckSeconds = 40;   ///< a car standing this long (not at a light) is taken away
    float lostDistance = 8;    ///< a car this far from its lane (out of sight) is taken away
    float junctionTurn = 6;    ///< seconds one approach may keep a junction while another waits
    float slotRefresh = 1;     ///< seconds between updates of the spawn places near the player
    int spawnsPerStep = 2;     ///< cars placed in one physics step at most
    float jumpDistance = 25;   ///< a player moved this far in one step was put somewhere new
    float jumpClear = 50;      ///< ... and the cars this near that place are taken away
    float playerJunctionRadius = 14;  ///< cars do not enter a junction the player is this near
    float playerJunctionLead = 3;     ///< ... or will reach within these seconds
    uint64_t seed = 1;                ///< route choices and spawn places
};

/// The traffic of a scene: a component on the object that holds the traffic cars
/// ("TrafficCarsContainer"). When it starts it makes a pool of cars from `carTemplates` (in
/// turn) as inactive children, so no car is ever made or destroyed during play. Each physics
/// step it:
///  - takes off the road the cars that are too far from the player, stuck, crashed long ago
///    (out of sight), off the end of a dead-end lane, lost far from their lane (out of sight)
///    or whose pose is no longer finite;
///  - runs each car's driver (TrafficDriver) on its lane of `network`: lanes are joined at
///    junctions by connector lanes; a car picks its way at random one lane ahead, waits at the
///    red and yellow of its lane's signal group (`signals`), and enters a junction only when
///    no car of another approach is inside it;
///  - places cars until `density` are on the road, on spawn places between spawnMin and
///    spawnMax from the player, out of the camera's view when near, clear of other cars.
/// The player is the active object named "Player" unless `focus` names another one. Density
/// 0 (or an empty network, or no templates) leaves the roads empty.
class TrafficSystem : public hv::Component {
public:
    std::shared_ptr<const TrafficNetwork> network;
    /// Template paths of the cars; the pool takes them in turn.
    std::vector<std::string> carTemplates;
    /// State of a signal group; unset: every signal shows green.
    std::function<SignalState(int group)> signals;
    /// Whom the traffic lives around; empty: the active object "Player".
    hv::Ref<hv::GameObject> focus;
    TrafficSettings settings;
    DriverTuning tuning;
    /// Called once for each car of the pool as it is made (the scene registers it elsewhere,
    /// e.g. with a watch that sends a lost car back here).
    std::function<void(TrafficDriver&)> onPoolCar;

    /// Cars wanted on the road (clamped to 0..poolSize); fewer go at once, more come in turn.
    void setDensity(int cars);
    int density() const { return density_; }

    struct Stats {
        int active = 0;     ///< cars on the road (crashed included)
        int crashed = 0;    ///< of which crashed
        long spawned = 0;   ///< cars placed since the start
        long recycled = 0;  ///< cars taken off the road since the start
    };
    const Stats& stats() const { return stats_; }

    /// The pool (valid after the system started).
    int poolCount() const { return static_cast<int>(pool_.size()); }
    TrafficDriver* car(int i) const;
    /// Places a free pool car on `lane` at `along`, driving; nullptr when none is free or the
    /// place is not on the network.
    TrafficDriver* spawnAt(int lane, float along);
    /// Takes a car off the road, back into the pool.
    void recycle(TrafficDriver& d);
    /// Takes every car off the road.
    void clear();

    /// The system on the active "TrafficCarsContainer", or nullptr.
    static TrafficSystem* find();
    static constexpr const char* kObjectName = "TrafficCarsContainer";

    void start() override;
    void fixedUpdate() override;

private:
    struct Slot {
        int lane;
        float along;
    };
    struct Junction {
        int count = 0;
        int approach = -1;
        float since = 0;
        int waiting = -1;
        float waitSeen = -1;
    };
    struct Obstacle {
        float gap = 1e9f;
        float speed = 0;
        TrafficDriver::Hold why = TrafficDriver::Hold::None;
        int car = -1;  ///< pool number when the obstacle is a car
    };
    struct Focus {
        bool present = false;
        hv::Vector3 position, velocity;
    };

    void makePool();
    void buildSlots();
    void refreshNearSlots();
    void rebuildLanes();
    void trySpawn(int attempts);
    bool clearAround(const hv::Vector3& p, float radius) const;
    bool inView(const hv::Vector3& p, float maxDistance) const;
    void updateFocus();

    void drive(TrafficDriver& d, hv::GameObject& car, float dt);
    bool advance(TrafficDriver& d, const hv::Vector3& pos);
    void fillRoute(TrafficDriver& d);
    int laneAhead(const TrafficDriver& d, float distance, float& alongOut) const;
    hv::Vector3 pointAhead(const TrafficDriver& d, float distance) const;
    float curveSpeed(const TrafficDriver& d) const;
    Obstacle obstacleAhead(const TrafficDriver& d, const hv::GameObject& car) const;
    Obstacle stopLine(TrafficDriver& d);
    bool enterJunction(int junction, int approach);
    bool playerNear(int junction) const;
    void leaveJunction(TrafficDriver& d);
    SignalState signalOf(int group) const;

    std::vector<hv::Ref<TrafficDriver>> pool_;
    std::vector<hv::Ref<hv::GameObject>> poolObjects_;
    std::vector<Slot> slots_;
    std::vector<int> nearSlots_;
    std::vector<int> laneHead_;
    std::vector<Junction> junctions_;
    Focus focus_;
    hv::Ref<hv::GameObject> player_;
    float nextPlayerLookup_ = 0;
    hv::Vector3 cameraPos_, cameraFwd_;
    bool haveCamera_ = false;
    hv::Random rng_;
    Stats stats_;
    int density_ = -1;
    float now_ = 0;
    float slotTimer_ = 0;
    bool started_ = false;
};

}  // namespace traffic
