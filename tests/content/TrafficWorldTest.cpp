/*
 * Tests the traffic on the world's roads: where the cars drive, how they are drawn near and afar,
 * and how they behave at signals, behind one another and when they fall out of the world.
 * TrafficWorld reads the cars that TrafficSystem spawns by itself, through its pool and lane
 * network; PlacedTraffic turns that spawning off, and its tests put cars on chosen lanes with
 * spawnAt. The tests load no scene themselves, so those that change the hour, a car's speed or the
 * placed cars put things back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/art/NightLamp.h"
#include "content/art/TrafficCarModels.h"
#include "content/world/DayNightCycle.h"
#include "content/world/RoadNetwork.h"
#include "content/world/TrafficLanes.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/ai/TSSimpleCar.h"
#include "game/ai/trafficLights.h"
#include "game/player/SafetyNet.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace content::world;
using hv::Vector3;
using traffic::TrafficDriver;
using traffic::TrafficSystem;

// Distance on the ground with height left out, so a car's ride height above its lane does not
// count.
float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

/// Corners of a car's footprint overlap another's (separating axes of two rectangles).
bool overlap(const TrafficDriver& a, const TrafficDriver& b) {
    struct Box {
        Vector3 c, f, r;
        float hl, hw;
    };
    // The forward vector is flattened and normalised again so that a pitched car keeps its full
    // length. {f.z, 0, -f.x} is the right-hand side: facing north (0, 0, 1) gives east (1, 0, 0).
    auto box = [](const TrafficDriver& d) {
        Vector3 f = d.transform().forward();
        f.y = 0;
        f = f.normalized();
        return Box{d.transform().position(), f, {f.z, 0, -f.x}, d.halfLength, d.halfWidth};
    };
    const Box A = box(a), B = box(b);
    const Vector3 d{B.c.x - A.c.x, 0, B.c.z - A.c.z};
    // Two rectangles are apart if their shadows on at least one of the four edge directions do not
    // meet. ra and rb are half the shadows' lengths: for parallel cars side by side with half
    // widths of 0.9, an offset of 2.0 along A.r exceeds 1.8 and ends the test. Rectangles that
    // just touch count as overlapping, and so do cars at different heights.
    for (const Vector3& axis : {A.f, A.r, B.f, B.r}) {
        const float ra =
            A.hl * std::fabs(Vector3::dot(A.f, axis)) + A.hw * std::fabs(Vector3::dot(A.r, axis));
        const float rb =
            B.hl * std::fabs(Vector3::dot(B.f, axis)) + B.hw * std::fabs(Vector3::dot(B.r, axis));
        if (std::fabs(Vector3::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

class TrafficWorld : public worldtest::SceneSuite {
protected:
    static TrafficSystem& traffic() {
        TrafficSystem* s = TrafficSystem::find();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Pool slots whose car is inactive are waiting for a spawn and would spoil checks on position
    // and lane.
    static std::vector<TrafficDriver*> driving() {
        std::vector<TrafficDriver*> out;
        for (int i = 0; i < traffic().poolCount(); ++i)
            if (TrafficDriver* d = traffic().car(i); d && d->gameObject().activeSelf())
                out.push_back(d);
        return out;
    }
    static std::string describe(const TrafficDriver& d) {
        const Vector3 p = d.transform().position();
        return "car " + std::to_string(d.carNumber()) + " at (" + std::to_string(p.x) + ", " +
               std::to_string(p.z) + ") lane " + std::to_string(d.lane()) + " hold " +
               std::to_string(static_cast<int>(d.hold())) + " speed " + std::to_string(d.speed());
    }
};

TEST_F(TrafficWorld, FillsTheRoadsAroundThePlayerOnLanesTheRightWay) {
    h().runFor(4);
    const TrafficSystem& s = traffic();
    EXPECT_EQ(s.poolCount(), s.density());
    const auto cars = driving();
    // Three quarters of the density in whole numbers: a density of 30 needs 22 cars. The margin
    // leaves room for cars not yet spawned or just recycled.
    EXPECT_GE(static_cast<int>(cars.size()), s.density() * 3 / 4);
    const traffic::TrafficNetwork& net = *s.network;
    const RoadGraph& roads = *RoadNetwork::find();
    for (const TrafficDriver* d : cars) {
        const Vector3 p = d->transform().position();
        // The lane and the distance along it are the driver's own bookkeeping; the transform must
        // agree with them to within 1 unit.
        const Vector3 onLane = net.pointAt(d->lane(), d->along());
        EXPECT_LT(planar(p, onLane), 1.0f) << describe(*d);
        const Vector3 t = net.tangentAt(d->lane(), d->along());
        // A dot product above 0.9 allows about 25 degrees between the car's heading and the
        // lane's, which leaves room in a curve but fails a car facing the wrong way.
        EXPECT_GT(Vector3::dot(d->transform().forward(), t), 0.9f) << describe(*d);
        EXPECT_EQ(roads.distanceToRoad(p), 0) << describe(*d);
    }
}

/// The tightest radius along a polyline, from the circle through every point and the ones
/// `span` points either side of it.
float tightestRadius(const std::vector<Vector3>& pts, size_t span) {
    float best = 1e9f;
    // The first and last `span` points have no partner on one side and are skipped. A line too
    // short for one triple returns 1e9, as does a straight one.
    for (size_t i = span; i + span < pts.size(); ++i) {
        const Vector3 &a = pts[i - span], &b = pts[i], &c = pts[i + span];
        const float ab = planar(a, b), bc = planar(b, c), ca = planar(c, a);
        // cross is twice the triangle's area, so the radius ab * bc * ca / (4 * area) becomes a
        // division by 2 * cross. For (0, 0), (1, 1), (2, 0) in x and z the sides multiply to 4 and
        // cross is 2, which gives 4 / 4 = 1.
        const float cross = std::fabs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
        // Points nearly in line have a cross close to zero and an almost endless radius, so they
        // are passed over instead of divided by.
        if (cross > 1e-4f) best = std::min(best, ab * bc * ca / (2 * cross));
    }
    return best;
}

/// One pooled car's levels: the body and its four wheels near, one mesh afar and its lamps.
struct CarLevels {
    // The body comes first, which the far mesh test relies on, then the wheels in AllWheels order.
    // A missing renderer is kept as null so that the slot still counts.
    std::vector<const hv::MeshRenderer*> near;
    const hv::MeshRenderer* far = nullptr;
    const hv::MeshRenderer* farLamps = nullptr;
};

CarLevels levelsOf(const TrafficDriver& d) {
    CarLevels l;
    const hv::Transform& t = d.transform();
    auto renderer = [&](const char* path) {
        const hv::Transform* c = t.find(path);
        return c ? c->gameObject().getComponent<hv::MeshRenderer>() : nullptr;
    };
    l.far = renderer("Far");
    l.farLamps = renderer("Far/FarLamps");
    l.near.push_back(renderer("Body"));
    if (const auto* car = d.gameObject().getComponent<game::TSSimpleCar>())
        for (const hv::Ref<hv::GameObject>& w : car->AllWheels)
            l.near.push_back(w.get() ? w->getComponent<hv::MeshRenderer>() : nullptr);
    return l;
}

// Seen from any distance and side every car of the pool is drawn by exactly one level: body and
// turning wheels near, the one far mesh beyond (its night lamps with it), nothing past the
// fog's end. The distances are to the car's whole box, so a wheel at a far corner swaps with
// the rest of its car.
TEST_F(TrafficWorld, EveryCarIsDrawnByExactlyOneLevelFromAnyDistanceAndNotInTheFog) {
    hv::RenderSystem& rs = hv::renderSystem();
    ASSERT_TRUE(rs.settings().fog);
    // The swap distance scales with the quality's lodBias, so the test follows whatever quality is
    // in force.
    const float swap = content::art::kWheelDetailDistance * rs.quality().lodBias;
    const float fogEnd = rs.settings().fogEndDistance;
    ASSERT_LT(swap, fogEnd);
    // Each limit is probed just inside and just outside: 0.05 around the swap, 1 around the fog's
    // end.
    const float distances[] = {0.5f,         swap * 0.5f, swap - 0.05f,
                               swap + 0.05f, fogEnd - 1,  fogEnd + 1};
    // Straight above, and out from the front-right and the rear-left corners.
    const Vector3 sides[] = {{0, 1, 0}, {1, 0, 1}, {-1, 0, -1}};
    int cars = 0;
    for (int i = 0; i < traffic().poolCount(); ++i) {
        const TrafficDriver* d = traffic().car(i);
        ASSERT_NE(d, nullptr);
        const CarLevels l = levelsOf(*d);
        ASSERT_TRUE(l.far && l.farLamps) << describe(*d);
        ASSERT_EQ(l.near.size(), 5u);
        const hv::Bounds box = l.far->bounds();
        for (const Vector3& side : sides) {
            const Vector3 dir = side.normalized();
            // The start is the point of the box nearest the eye, so moving out by `distance` gives
            // exactly that distance to the box. For {1, 0, 1} it lies on the edge at max x and max
            // z, at the height of the centre.
            const Vector3 from{side.x > 0   ? box.max().x
                               : side.x < 0 ? box.min().x
                                            : box.center.x,
                               side.y > 0 ? box.max().y : box.center.y,
                               side.z > 0   ? box.max().z
                               : side.z < 0 ? box.min().z
                                            : box.center.z};
            for (float distance : distances) {
                const Vector3 eye = from + dir * distance;
                const bool seen = distance < fogEnd;
                const bool fine = seen && distance < swap;
                for (const hv::MeshRenderer* part : l.near) {
                    ASSERT_NE(part, nullptr) << describe(*d);
                    // Each part passes its own bounds, yet the answer must follow the whole car's
                    // distance, so that all five flip together.
                    EXPECT_EQ(rs.inDrawRange(*part, part->bounds(), eye), fine)
                        << part->gameObject().name << " at " << distance << " " << describe(*d);
                }
                EXPECT_EQ(rs.inDrawRange(*l.far, box, eye), seen && !fine) << distance;
                EXPECT_EQ(rs.inDrawRange(*l.farLamps, l.farLamps->bounds(), eye), seen && !fine)
                    << distance;
            }
        }
        ++cars;
    }
    EXPECT_EQ(cars, traffic().poolCount());
    // Keeps an empty pool from passing with nothing checked.
    EXPECT_GT(cars, 0);
}

/// Area of the triangles of `m`, all of them or those whose first corner has colour `c`.
float area(const hv::Mesh& m, const hv::Color32* c = nullptr, int subMesh = -1) {
    // Works on the mesh's own vertices, without the object's scale, and sums all sub-meshes unless
    // `subMesh` picks one.
    const auto& v = m.vertices();
    const auto& col = m.colors();
    float sum = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        if (subMesh >= 0 && s != subMesh) continue;
        const std::vector<uint32_t> t = m.getTriangles(s);
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
            // With a colour asked for, a mesh without vertex colours adds nothing; alpha is not
            // compared.
            if (c &&
                (col.empty() || col[t[k]].r != c->r || col[t[k]].g != c->g || col[t[k]].b != c->b))
                continue;
            // Half the cross product of two edges: a right angle with legs of 2 and 3 gives 3.
            sum += 0.5f * Vector3::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]).magnitude();
        }
    }
    return sum;
}

// The far mesh stands in for the car it replaces: one draw, the near level's size and the car's
// own paint over about as much of it, in a fraction of the vertices.
TEST_F(TrafficWorld, TheFarMeshIsTheCarInItsPaintAndSizeInOneDrawOfFewVertices) {
    for (int i = 0; i < traffic().poolCount(); ++i) {
        const TrafficDriver* d = traffic().car(i);
        ASSERT_NE(d, nullptr);
        const CarLevels l = levelsOf(*d);
        ASSERT_TRUE(l.far && l.near[0]);
        const hv::Mesh& far = *l.far->mesh();
        EXPECT_EQ(far.subMeshCount(), 1);
        EXPECT_EQ(l.far->materialCount(), 1u);
        // The near size is the union of the body's box and the four wheels', since the far mesh
        // stands for all of them.
        hv::Bounds nearBox = l.near[0]->bounds();
        size_t nearVertices = 0;
        float nearArea = 0;
        for (const hv::MeshRenderer* part : l.near) {
            nearBox.encapsulate(part->bounds());
            nearVertices += part->mesh()->vertexCount();
            nearArea += area(*part->mesh());
        }
        const hv::Bounds farBox = l.far->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(farBox.min()[axis], nearBox.min()[axis], 0.2f) << axis << describe(*d);
            EXPECT_NEAR(farBox.max()[axis], nearBox.max()[axis], 0.2f) << axis << describe(*d);
        }
        // Less than a third: 900 near vertices allow at most 299 far ones.
        EXPECT_LT(far.vertexCount() * 3, nearVertices) << describe(*d);
        // The paint: the body's first material, baked into the far mesh's vertices.
        const hv::Color32 paint = hv::Color32::fromColor(l.near[0]->sharedMaterial()->color());
        // Sub-mesh 0 is taken as the painted part, the one that goes with the body's first
        // material. The wheels count in the whole area because the far mesh replaces them too.
        const float nearShare = area(*l.near[0]->mesh(), nullptr, 0) / nearArea;
        const float farShare = area(far, &paint) / area(far);
        // Without this floor, two shares near zero would pass the comparison below.
        EXPECT_GT(farShare, 0.1f) << describe(*d);
        EXPECT_NEAR(farShare, nearShare, 0.12f) << describe(*d);
    }
}

// At night the far cars' lamps glow as the near ones' do; by day they are not drawn at all.
TEST_F(TrafficWorld, TheFarLevelsLampsGlowOnlyAtNight) {
    auto* cycle = hv::findObjectOfType<content::world::DayNightCycle>();
    ASSERT_NE(cycle, nullptr);
    const float hour = cycle->hour;
    for (float at : {23.5f, 12.f}) {
        cycle->hour = at;
        cycle->apply();
        // The lamps are read after a second and a half of running, which gives them time to follow
        // the new hour.
        h().runFor(1.5f);
        const bool night = content::art::worldIsDark();
        // Guards the loop below: the darkness it compares with must itself be true at 23.5 and
        // false at 12.
        EXPECT_EQ(night, at > 20) << at;
        for (const TrafficDriver* d : driving())
            EXPECT_EQ(levelsOf(*d).farLamps->enabled(), night) << at << " " << describe(*d);
    }
    // Puts the hour back so that later tests see the world at its former time of day.
    cycle->hour = hour;
    cycle->apply();
}

TEST_F(TrafficWorld, EveryWayIntoAJunctionLeadsOnByATurnACarCanDrive) {
    const traffic::TrafficNetwork& net = *traffic().network;
    int turns = 0;
    for (size_t i = 0; i < net.lanes.size(); ++i) {
        const traffic::TrafficLane& l = net.lanes[i];
        if (l.connector) {
            if (l.junction < 0) continue;  // the turning loops of dead ends
            ++turns;
            // Span 2 lays each circle through points two steps apart, so a small kink between
            // neighbours weighs less.
            EXPECT_GE(tightestRadius(l.points, 2), 3.0f) << "turn " << i;
        } else if (l.junction >= 0) {
            // A lane that ends in a junction with no lane after it would leave its cars nowhere to
            // go.
            EXPECT_FALSE(l.next.empty()) << "lane " << i << " into junction " << l.junction;
        }
    }
    // Keeps the radius check from passing on a network with few or no turns.
    EXPECT_GT(turns, 40);
}

TEST_F(TrafficWorld, AMinuteOfTrafficKeepsEveryCarClearOfTheOthers) {
    // 120 pieces of half a second make the minute. The list of cars is taken anew each time
    // because cars are recycled and spawned meanwhile.
    for (int k = 0; k < 120; ++k) {
        h().runFor(0.5f);
        const auto cars = driving();
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j)
                ASSERT_FALSE(overlap(*cars[i], *cars[j]))
                    << describe(*cars[i]) << " / " << describe(*cars[j]);
    }
    // More spawns than the density holds at once show that cars came and went, so the check
    // covered changing traffic and not one fixed set.
    EXPECT_GT(traffic().stats().spawned, traffic().density());
}

/// The next tests place their own cars: no others, and the traffic lives around a marker
/// object off the road instead of the player's car.
class PlacedTraffic : public TrafficWorld {
protected:
    // Hides the base's function of the same name, so it has to call that one itself to get the
    // scene. Spawning is switched off before clear(), or the next step could fill the roads again.
    static void SetUpTestSuite() {
        TrafficWorld::SetUpTestSuite();
        traffic().settings.spawnsPerStep = 0;
        traffic().clear();
        focus_ = hv::createObject("TrafficTestFocus");
        traffic().focus = focus_;
    }
    static void moveFocus(const Vector3& p) { focus_->transform().setPosition(p); }
    /// The lane whose `pick` is best among the spawnable ones.
    template <class Score>
    static int bestLane(Score score) {
        // The first lane wins a tie, because only a strictly higher score replaces it. -1 means
        // that no lane is spawnable; a score of 0 for unwanted lanes ranks them last but does not
        // exclude them.
        const traffic::TrafficNetwork& net = *traffic().network;
        int best = -1;
        float bestScore = -1e9f;
        for (size_t i = 0; i < net.lanes.size(); ++i) {
            if (!net.lanes[i].spawnable) continue;
            const float s = score(net.lanes[i]);
            if (s > bestScore) {
                bestScore = s;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    // Shared by the suite's tests and created once the scene exists, so moveFocus must not be
    // called before SetUpTestSuite has run.
    static inline hv::GameObject* focus_ = nullptr;
};

TEST_F(PlacedTraffic, ACarStopsAtTheCrossingsRedAndGoesAtGreen) {
    // The avenue northbound into the signalled crossing: signal 1, red in the first half of
    // the lamps' cycle.
    const int lane = bestLane([](const traffic::TrafficLane& l) {
        // The last segment gives the direction of arrival; positive z is north.
        const Vector3 d = l.points.back() - l.points[l.points.size() - 2];
        return l.signal == kSignalAvenue && d.z > 0 ? 1.0f : 0.0f;
    });
    ASSERT_GE(lane, 0);
    const traffic::TrafficLane& l = traffic().network->lanes[static_cast<size_t>(lane)];
    auto* lights = worldtest::anyObject("TrafficLights")->getComponent<game::trafficLights>();
    const float T = lights->cycleLength();
    ASSERT_GT(T, 0);
    // 45 west and 30 south of the lane's start: off the road, yet near enough for the car to stay
    // in the traffic's area.
    moveFocus(l.points.front() + Vector3{-45, 0, -30});
    h().step();
    // changeInterval counts down, so T is the start of the cycle. After 0.4 T of running, 0.6 T is
    // left, which is still in the red first half.
    lights->changeInterval = T;
    TrafficDriver* car = traffic().spawnAt(lane, 8);
    ASSERT_NE(car, nullptr);
    h().runFor(0.4f * T);
    ASSERT_TRUE(car->gameObject().activeSelf());
    EXPECT_EQ(car->lane(), lane) << describe(*car);
    EXPECT_EQ(car->hold(), TrafficDriver::Hold::Signal) << describe(*car);
    EXPECT_LT(car->speed(), 0.05f);
    // The nose, not the car's centre, must stop before the lane's end. It must also be within 4
    // units of it, so a car that halts far back fails as well.
    const float front = car->along() + car->halfLength;
    EXPECT_LE(front, l.length());
    EXPECT_GT(front, l.length() - 4);

    lights->changeInterval = 0.45f * T;  // the avenue's green
    h().runFor(6);
    // With 0.45 T left the cycle was past its half. A new lane number shows that the car entered
    // the junction instead of only creeping up to it.
    EXPECT_NE(car->lane(), lane) << describe(*car);
    EXPECT_GT(car->speed(), 3);
    traffic().clear();
}

TEST_F(PlacedTraffic, ACarFollowsASlowerOneForAMinuteWithoutTouchingIt) {
    // The long northern straight, eastbound.
    const int lane = bestLane([](const traffic::TrafficLane& l) {
        // The first segment tells the direction and the length is the score, so the longest
        // eastbound lane wins.
        const Vector3 d = l.points[1] - l.points[0];
        return d.x > 0 ? l.length() : 0.0f;
    });
    ASSERT_GE(lane, 0);
    // The leader starts at 60 and covers about 420 in a minute at 7, ending near 480, so a lane of
    // 900 keeps both cars on it throughout.
    ASSERT_GT(traffic().network->lanes[static_cast<size_t>(lane)].length(), 900);
    moveFocus(traffic().network->pointAt(lane, 20) + Vector3{0, 0, 40});
    h().step();  // the traffic sees its focus put somewhere new before the cars come
    TrafficDriver* follower = traffic().spawnAt(lane, 20);
    TrafficDriver* leader = traffic().spawnAt(lane, 60);
    ASSERT_TRUE(follower && leader);
    auto* slow = leader->gameObject().getComponent<game::TSSimpleCar>();
    // The car belongs to the pool and may be spawned again, so its normal speed is kept here and
    // restored after the run.
    const float normal = slow->MaxSpeed;
    slow->MaxSpeed = 7;
    float closest = 1e9f, last = 0;
    for (int i = 0; i < 600; ++i) {
        h().runFor(0.1f);
        // The marker travels with the follower, 40 to its north, so that the pair does not leave
        // the area the traffic lives in.
        moveFocus(follower->transform().position() + Vector3{0, 0, 40});
        ASSERT_EQ(follower->lane(), leader->lane());
        // The gap from bumper to bumper: the distance between the centres less both half lengths.
        // It has a meaning only on a shared lane, hence the assertion before it.
        last = leader->along() - follower->along() - leader->halfLength - follower->halfLength;
        closest = std::min(closest, last);
    }
    slow->MaxSpeed = normal;
    EXPECT_FALSE(follower->crashed || leader->crashed);
    EXPECT_GE(closest, 1.5f);
    // The expected gap at 7 units a second is minGap plus headway times 7, with 3 more as
    // tolerance. This upper bound fails a follower that merely dawdles far behind.
    EXPECT_LT(last, traffic().tuning.minGap + traffic().tuning.headway * 7 + 3);
    EXPECT_NEAR(follower->speed(), 7, 0.8f);
    EXPECT_EQ(follower->hold(), TrafficDriver::Hold::Car);
    traffic().clear();
}

TEST_F(PlacedTraffic, ACarThatFallsThroughTheWorldGoesBackToThePoolAndIsWatchedAgain) {
    game::SafetyNet* net = game::SafetyNet::find();
    ASSERT_NE(net, nullptr);
    const int lane = bestLane([](const traffic::TrafficLane& l) { return l.length(); });
    moveFocus(traffic().network->pointAt(lane, 20) + Vector3{0, 0, 60});
    h().step();
    TrafficDriver* first = nullptr;
    // Two rounds, because a net that still remembered the car as caught would pass the first and
    // miss the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first free car of the pool: the same one both times.
        TrafficDriver* car = traffic().spawnAt(lane, 30);
        ASSERT_NE(car, nullptr);
        if (!first) first = car;
        EXPECT_EQ(car, first);
        h().runFor(0.5f);
        ASSERT_TRUE(car->gameObject().activeSelf());
        // The counters may already stand above zero, so only their change is checked.
        const int caught = net->caught();
        const long recycled = traffic().stats().recycled;
        car->transform().setPosition(car->transform().position() + Vector3{0, -200, 0});
        // Two steps for the net to notice the fall and for the car to go back to the pool.
        h().step(2);
        EXPECT_FALSE(car->gameObject().activeSelf());
        EXPECT_EQ(net->caught(), caught + 1);
        EXPECT_EQ(traffic().stats().recycled, recycled + 1);
    }
    traffic().clear();
}

}  // namespace
