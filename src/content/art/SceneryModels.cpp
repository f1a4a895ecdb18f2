#include "content/art/SceneryModels.h"

#include <algorithm>
#include <cmath>

#include "content/art/BlockLetters.h"
#include "content/art/CarModel.h"
#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

using hv::Color;
using hv::Vector3;
namespace p = palette;

namespace {

constexpr Color kShutterGreen{0.22f, 0.42f, 0.28f, 1};
constexpr Color kShutterBlue{0.25f, 0.38f, 0.55f, 1};

/// Which parts of a model a mesh holds: all of them, all but the details (what is under a
/// pixel or two from the middle distance on), the details alone, or the plain far form.
enum class Level { Full, Near, Detail, Plain };

/// Whether a level holds the model's main parts and its details.
bool hasBody(Level l) {
    return l != Level::Detail;
}
bool hasDetail(Level l) {
    return l == Level::Full || l == Level::Detail;
}

struct HouseStyle {
    float w, d, wallH, rise;
    Color wall, roof;
    int floors;
    Color trim = p::kWallWhite;  ///< window frames, the door's surround
    Color shutters{0, 0, 0, 0};  ///< alpha 0: no shutters
    float chimneyX = 0.3f;       ///< chimney along the ridge, share of the half width
    bool porch = false;          ///< a canopy over the door on two posts
    bool shopFront = false;      ///< wide shop windows on the ground floor's front
};

/// A window on the wall whose outward side is `n`: the glass in a frame of the trim colour
/// that widens below it into a sill (a detail) and, when asked and the style has them, a
/// shutter on each side (left out of the plain far form).
void houseWindow(ShapeKit& k, const HouseStyle& s, Vector3 c, Vector3 n, float w, float h,
                 bool shutters, Level level) {
    const Vector3 along = Vector3::cross(Vector3::up(), n).normalized();
    const Vector3 up = Vector3::up();
    auto panel = [&](Vector3 at, float hw, float below, float above, float lift) {
        const Vector3 o = at + n * lift, x = along * hw;
        k.quad(o - x - up * below, o - x + up * above, o + x + up * above, o + x - up * below, n);
    };
    if (hasDetail(level)) {
        k.color(s.trim);
        panel(c, w * 0.5f + 0.12f, h * 0.5f + 0.22f, h * 0.5f + 0.1f, 0.02f);
    }
    if (!hasBody(level)) return;
    k.color(p::kWindow);
    panel(c, w * 0.5f, h * 0.5f, h * 0.5f, 0.03f);
    if (level == Level::Plain || !shutters || s.shutters.a <= 0) return;
    k.color(s.shutters);
    for (float side : {-1.f, 1.f})
        panel(c + along * (side * (w * 0.5f + 0.42f)), 0.28f, h * 0.5f + 0.05f, h * 0.5f + 0.05f,
              0.025f);
}

/// Windows along one wall of a house, skipping the doorway on the front's ground floor.
void houseWall(ShapeKit& k, const HouseStyle& s, Vector3 wallCentre, Vector3 n, float width,
               bool front, Level level) {
    const int count = std::max(1, static_cast<int>(width / 3.2f));
    const Vector3 along = Vector3::cross(Vector3::up(), n).normalized();
    for (int f = 0; f < s.floors; ++f) {
        const float y = 1.6f + 2.8f * static_cast<float>(f);
        if (y + 0.8f > s.wallH) break;
        if (front && f == 0 && s.shopFront) {
            for (float side : {-1.f, 1.f})
                houseWindow(k, s, wallCentre + along * (side * width * 0.28f) + Vector3{0, 1.5f, 0},
                            n, width * 0.3f, 1.8f, false, level);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const float off = -width * 0.5f + width * (static_cast<float>(i) + 0.5f) / count;
            if (front && f == 0 && std::fabs(off) < 1.4f) continue;  // the door
            houseWindow(k, s, wallCentre + along * off + Vector3{0, y, 0}, n, 0.9f, 1.2f, front,
                        level);
        }
    }
}

/// The walls and the roof with the windows' glass, the door and the chimney on them, and the
/// finer parts in order: the plinth, the shutters, the porch's canopy (left out of the plain
/// far form); the frames and sills, the door's surround and knob, the step, the ridge, the
/// chimney's cap and the porch's posts (the details).
void house(ShapeKit& k, const HouseStyle& s, Level level) {
    const bool body = hasBody(level), detail = hasDetail(level), plain = level == Level::Plain;
    const float hx = s.w * 0.5f, hz = s.d * 0.5f;
    const float doorH = s.shopFront ? 2.4f : 2.1f;
    const float cx = s.w * 0.5f * s.chimneyX;
    const float top = s.wallH + s.rise + 0.9f;
    if (body) {
        // A darker plinth, the walls, the roof with its ridge along x. What stands on the
        // ground has no bottom, and the walls' top is under the roof.
        if (!plain)
            k.at({})
                .color(shade(s.wall, 0.72f))
                .block({}, {s.w + 0.12f, 0.5f, s.d + 0.12f}, kBottom);
        k.at({}).color(s.wall).block({}, {s.w, s.wallH, s.d}, kBottom | kTop);
        k.color(s.roof).gableRoof(s.w, s.d, s.wallH, s.rise);
        // The door; the chimney through the roof's slope, its foot inside the house and its
        // top under the cap where the cap is drawn with it.
        k.color(p::kDoor).quad({-0.6f, 0, hz + 0.04f}, {-0.6f, doorH, hz + 0.04f},
                               {0.6f, doorH, hz + 0.04f}, {0.6f, 0, hz + 0.04f}, {0, 0, 1});
        k.color(shade(s.wall, 0.8f))
            .block({cx, s.wallH + s.rise * 0.3f, -s.d * 0.18f},
                   {0.8f, top - s.wallH - s.rise * 0.3f, 0.8f}, detail ? kBottom | kTop : kBottom);
        // The porch's canopy reaching into the wall.
        if (s.porch && !plain)
            k.color(s.roof).block({0, doorH + 0.39f, hz + 0.7f}, {2.4f, 0.12f, 1.5f}, kBack);
    }
    houseWall(k, s, {0, 0, hz}, {0, 0, 1}, s.w, true, level);
    houseWall(k, s, {0, 0, -hz}, {0, 0, -1}, s.w, false, level);
    houseWall(k, s, {hx, 0, 0}, {1, 0, 0}, s.d, false, level);
    houseWall(k, s, {-hx, 0, 0}, {-1, 0, 0}, s.d, false, level);
    // A small window up in each gable.
    if (s.rise > 2.6f)
        for (float side : {-1.f, 1.f})
            houseWindow(k, s, {side * hx, s.wallH + s.rise * 0.35f, 0}, {side, 0, 0}, 0.6f, 0.6f,
                        false, level);
    if (!detail) return;
    // The ridge (its underside shows in the wedge over the slopes, seen from below), the
    // door's surround, the chimney's cap, the knob on the door, the step against the plinth,
    // the porch's posts from the ground into the canopy.
    k.at({})
        .color(shade(s.roof, 0.7f))
        .box({0, s.wallH + s.rise + 0.06f, 0}, {s.w + 0.9f, 0.12f, 0.22f});
    k.color(s.trim).quad({-0.75f, 0, hz + 0.02f}, {-0.75f, doorH + 0.15f, hz + 0.02f},
                         {0.75f, doorH + 0.15f, hz + 0.02f}, {0.75f, 0, hz + 0.02f}, {0, 0, 1});
    k.color(p::kMetalDark).block({cx, top, -s.d * 0.18f}, {1.0f, 0.15f, 1.0f});
    k.color(p::kGold).block({0.42f, 1.01f, hz + 0.07f}, {0.08f, 0.08f, 0.06f}, kBack);
    k.color(p::kStone).block({0, 0, hz + 0.45f}, {1.8f, 0.18f, 0.9f}, kBottom | kBack);
    if (s.porch) {
        k.color(s.trim);
        for (float side : {-1.f, 1.f})
            k.block({side * 1.05f, 0, hz + 1.3f}, {0.14f, doorH + 0.4f, 0.14f}, kBottom | kTop);
    }
}

void church(ShapeKit& k) {
    const float w = 12, d = 26, h = 9;
    k.at({}).color(p::kStone).block({0, 0, -2}, {w, h, d}, kBottom | kTop);
    k.color(p::kRoofSlate).at({0, 0, -2}, 90).gableRoof(d, w, h, 5, 0.5f);
    k.at({});
    // Tower at the front with a spire.
    k.color(p::kStone).block({0, 0, 12}, {6, 18, 6}, kBottom);
    k.color(p::kRoofSlate).at({0, 18, 12}).column({}, 4.2f, 11, 4, 0.05f);
    k.at({}).color(p::kGold).block({0, 29, 12}, {0.25f, 2.2f, 0.25f});
    k.block({0, 30.2f, 12}, {1.2f, 0.25f, 0.25f});
    k.color(p::kDoor).quad({-1.2f, 0, 15.05f}, {-1.2f, 3.5f, 15.05f}, {1.2f, 3.5f, 15.05f},
                           {1.2f, 0, 15.05f}, {0, 0, 1});
    k.color(p::kWindow);
    for (int i = 0; i < 4; ++i) {
        const float z = -12 + 5.5f * static_cast<float>(i);
        k.quad({6.03f, 2.5f, z - 0.8f}, {6.03f, 6.5f, z - 0.8f}, {6.03f, 6.5f, z + 0.8f},
               {6.03f, 2.5f, z + 0.8f}, {1, 0, 0});
        k.quad({-6.03f, 2.5f, z - 0.8f}, {-6.03f, 6.5f, z - 0.8f}, {-6.03f, 6.5f, z + 0.8f},
               {-6.03f, 2.5f, z + 0.8f}, {-1, 0, 0});
    }
    k.quad({-1, 11, 15.03f}, {-1, 14, 15.03f}, {1, 14, 15.03f}, {1, 11, 15.03f}, {0, 0, 1});
}

void temple(ShapeKit& k) {
    // A stepped platform, a red hall and three tiers of wide, dark roofs.
    k.at({}).color(p::kStone).block({}, {30, 1.2f, 24}, kBottom);
    k.block({0, 1.2f, 0}, {26, 1.0f, 20}, kBottom);
    k.color(p::kStone).block({0, 0, 13}, {10, 1.0f, 3}, kBottom | kBack);
    k.color(p::kTempleRed).block({0, 2.2f, 0}, {18, 6, 13}, kBottom);
    for (int i = -2; i <= 2; ++i)
        k.color(p::kTempleRed).column({static_cast<float>(i) * 4.2f, 2.2f, 7.2f}, 0.45f, 6, 8);
    k.color(p::kTempleRoof).hipRoof(21, 16, 8.2f, 2.6f, 2.2f);
    k.color(p::kTempleRed).block({0, 10.8f, 0}, {12, 3.2f, 8});
    k.color(p::kTempleRoof).hipRoof(13, 9, 14.0f, 2.2f, 1.8f);
    k.color(p::kTempleRed).block({0, 16.2f, 0}, {6, 2.5f, 4.5f});
    k.color(p::kTempleRoof).hipRoof(6.5f, 5, 18.7f, 2.4f, 1.4f);
    k.color(p::kGold).column({0, 21.1f, 0}, 0.3f, 2.5f, 6, 0.05f);
    k.color(p::kDoor).quad({-1.5f, 2.2f, 6.55f}, {-1.5f, 6, 6.55f}, {1.5f, 6, 6.55f},
                           {1.5f, 2.2f, 6.55f}, {0, 0, 1});
}

void templeGate(ShapeKit& k) {
    k.at({}).color(p::kTempleRed);
    k.column({-4, 0, 0}, 0.5f, 7, 8);
    k.column({4, 0, 0}, 0.5f, 7, 8);
    k.block({0, 6.2f, 0}, {11, 0.7f, 1.0f});
    k.color(p::kBlack).block({0, 7.3f, 0}, {12.5f, 0.6f, 1.4f});
}

void barn(ShapeKit& k) {
    k.at({}).color(p::kBarnRed).block({}, {14, 7, 20}, kBottom | kTop);
    k.color(p::kRoofSlate).at({}, 90).gableRoof(20, 14, 7, 5, 0.6f);
    k.at({})
        .color(p::kWoodLight)
        .quad({-2.5f, 0, 10.04f}, {-2.5f, 5, 10.04f}, {2.5f, 5, 10.04f}, {2.5f, 0, 10.04f},
              {0, 0, 1});
}

void hangar(ShapeKit& k) {
    // A half barrel on low walls, open toward +z.
    k.at({}).color(p::kMetal);
    const float r = 12, len = 36;
    const int seg = 16;
    for (int i = 0; i < seg; ++i) {
        const float a0 = hv::mathf::PI * static_cast<float>(i) / seg;
        const float a1 = hv::mathf::PI * static_cast<float>(i + 1) / seg;
        const Vector3 p0{r * std::cos(a0), 2 + r * std::sin(a0) * 0.8f, 0};
        const Vector3 p1{r * std::cos(a1), 2 + r * std::sin(a1) * 0.8f, 0};
        const Vector3 mid = (p0 + p1) * 0.5f;
        const Vector3 out{mid.x, mid.y - 2, 0};
        k.quad(p0 + Vector3{0, 0, -len / 2}, p1 + Vector3{0, 0, -len / 2},
               p1 + Vector3{0, 0, len / 2}, p0 + Vector3{0, 0, len / 2}, out);
        k.quad(p0 + Vector3{0, 0, -len / 2}, p1 + Vector3{0, 0, -len / 2},
               p1 + Vector3{0, 0, len / 2}, p0 + Vector3{0, 0, len / 2}, -out);
    }
    k.color(p::kMetalDark).block({-r, 0, 0}, {0.4f, 2, len}, kBottom);
    k.block({r, 0, 0}, {0.4f, 2, len}, kBottom);
    k.block({0, 0, -len / 2}, {2 * r, 2, 0.4f}, kBottom);
    k.color(p::kConcrete).decal({0, 0.03f, 0}, 2 * r, len);
}

void controlTower(ShapeKit& k) {
    // The shaft from the ground into the cab, the cab's glass up to the roof's plate.
    k.at({}).color(p::kWallWhite).block({}, {4, 14, 4}, kBottom | kTop);
    k.color(p::kWindow).block({0, 14, 0}, {6, 3, 6}, kTop);
    k.color(p::kMetalDark).block({0, 17, 0}, {6.6f, 0.4f, 6.6f});
    k.color(p::kSignRed).column({0, 17.4f, 0}, 0.1f, 3, 4);
}

void windsock(ShapeKit& k) {
    k.at({}).color(p::kMetal).column({}, 0.08f, 6, 6);
    k.at({0.0f, 5.6f, 0.9f}, hv::Quaternion::euler(90, 0, 0)).color(p::kCone);
    k.column({}, 0.45f, 1.8f, 8, 0.2f);
}

void plane(ShapeKit& k, bool wreckFuselage, bool wreckWing) {
    // A light aircraft: fuselage along +z, high wings, tail.
    if (!wreckWing) {
        k.at({0, 1.3f, 0}, hv::Quaternion::euler(90, 0, 0)).color(p::kPlaneWhite);
        k.column({0, -4.5f, 0}, 0.7f, 9, 10, 0.35f);
        k.at({}).color(p::kPlaneStripe).block({0, 0.9f, 0}, {1.42f, 0.3f, 6});
        k.color(p::kWindow).block({0, 1.7f, 2.2f}, {1.3f, 0.6f, 1.2f});
        k.color(p::kPlaneWhite).block({0, 1.4f, -4.2f}, {0.15f, 2.2f, 1.2f});
        k.block({0, 1.3f, -4.2f}, {3.2f, 0.12f, 1.0f});
        k.color(p::kMetalDark).column({0, 0, 1}, 0.12f, 0.6f, 6);
        k.column({-1.3f, 0, 0}, 0.12f, 0.6f, 6);
        k.column({1.3f, 0, 0}, 0.12f, 0.6f, 6);
        k.color(p::kBlack).block({0, 1.3f, 4.6f}, {0.2f, 1.6f, 0.1f});
    }
    if (!wreckFuselage) {
        k.at({})
            .color(p::kPlaneWhite)
            .block({0, 2.05f, 1.2f}, {wreckWing ? 5.0f : 11, 0.18f, 1.6f});
        k.color(p::kPlaneStripe).block({0, 2.15f, 1.2f}, {wreckWing ? 5.0f : 11, 0.02f, 0.5f});
    }
}

/// The parked cars' and the wrecks' shape: the game's car hull at the scenery's size.
CarShape sceneryCarShape() {
    CarShape s;
    s.length = 4.2f;
    s.width = 1.8f;
    s.bodyBottom = 0.36f;
    s.beltLine = 0.86f;
    s.roofHeight = 1.38f;
    s.stripes = false;
    s.trim = {0.12f, 0.12f, 0.13f, 1};
    return s;
}

constexpr float kSceneryWheel = 0.33f;
constexpr float kSceneryAxle = 1.3f;

/// A wheel standing upright at (x, z), axle along x.
void sceneryWheel(ShapeKit& k, Vector3 at, hv::Quaternion turn = hv::Quaternion::identity()) {
    k.at(at, turn * hv::Quaternion::euler(0, 0, 90)).color(p::kBlack);
    k.column({0, -0.12f, 0}, kSceneryWheel, 0.24f, 8);
    k.color(p::kMetal).column({0, -0.13f, 0}, kSceneryWheel * 0.55f, 0.26f, 6);
}

void car(ShapeKit& k, Color body) {
    const CarShape s = sceneryCarShape();
    k.at({});
    addPaintedCarBody(k.builder(), s, body);
    addMirrors(k.builder(), s);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-kSceneryAxle, kSceneryAxle})
            sceneryWheel(k, {x, kSceneryWheel, z});
    k.at({});
}

/// A car after a head-on crash: the nose crushed back and down, the bonnet sprung open, the
/// roof pressed in on one side, the paint scorched; one front wheel torn off and lying beside
/// it with the front bumper.
void carWreck(ShapeKit& k, Color body) {
    const CarShape s = sceneryCarShape();
    const float L = s.length * 0.5f;
    const float crumple = L - 1.0f;
    auto bend = [&](Vector3 v) {
        if (v.z > crumple) {
            const float t = v.z - crumple;
            v.z = crumple + t * 0.45f;
            v.y -= t * 0.2f * (v.y / s.beltLine);
            v.x *= 1 - 0.07f * t;
        }
        if (v.y > s.beltLine + 0.1f && v.x < 0.2f) v.y -= 0.18f * (0.2f - v.x);
        return v;
    };
    k.at({});
    addPaintedCarBody(k.builder(), s, shade(body, 0.6f), bend);
    // The bonnet, buckled up in a ridge over the crushed front.
    k.color(shade(body, 0.55f));
    const float bw = s.width * 0.46f, by = s.beltLine + 0.02f;
    const Vector3 back0{-bw, by, s.cabinFront - 0.05f}, back1{bw, by, s.cabinFront - 0.05f};
    const Vector3 ridge0{-bw, by + 0.35f, crumple - 0.1f}, ridge1{bw, by + 0.3f, crumple - 0.1f};
    const Vector3 nose0{-bw * 0.9f, by - 0.1f, crumple + 0.35f},
        nose1{bw * 0.9f, by - 0.15f, crumple + 0.35f};
    for (const Vector3 up : {Vector3{0, 1, 0.3f}, Vector3{0, -1, -0.3f}}) {
        k.quad(back0, back1, ridge1, ridge0, up);
        k.quad(ridge0, ridge1, nose1, nose0, {0, up.y, -up.z});
    }
    // Three wheels still on, the fourth and the bumper on the ground.
    sceneryWheel(k, {-0.8f, kSceneryWheel, -kSceneryAxle});
    sceneryWheel(k, {0.8f, kSceneryWheel, -kSceneryAxle});
    sceneryWheel(k, {-0.75f, kSceneryWheel - 0.05f, kSceneryAxle - 0.25f},
                 hv::Quaternion::euler(0, 25, 12));
    sceneryWheel(k, {2.2f, 0.12f, 0.6f}, hv::Quaternion::euler(0, 0, -90));
    k.at({1.5f, 0, 2.3f}, 35).color(s.trim).block({}, {1.7f, 0.2f, 0.18f});
    k.at({});
}

// Trunks flare at the foot and canopies hang low, so that the shadow a tree casts joins the
// trunk's own at its foot rather than floating off beside it.
void pine(ShapeKit& k) {
    // The trunk's ends are in the ground and inside the crown.
    k.at({}).color(p::kTrunk).column({}, 0.38f, 2.2f, 5, 0.2f, false);
    k.color(p::kPine).column({0, 1.5f, 0}, 2.2f, 4.5f, 7, 0.3f);
    k.color(shade(p::kPine, 1.15f)).column({0, 4.2f, 0}, 1.6f, 4.0f, 7, 0.05f);
}

void broadTree(ShapeKit& k) {
    k.at({}).color(p::kTrunk).column({}, 0.48f, 3.0f, 5, 0.26f, false);
    k.color(p::kLeaves).builder().addSphere({0, 4.2f, 0}, 2.7f, 7, 5);
    k.color(shade(p::kLeaves, 0.85f)).builder().addSphere({1.1f, 3.4f, 0.6f}, 1.8f, 6, 4);
}

void bush(ShapeKit& k, bool plain) {
    // Far off a six-sided double cone through the ball's waist reads as the same dark clump.
    k.at({}).color(p::kGrassDark).builder().addSphere({0, 0.6f, 0}, 1.1f, 6, plain ? 2 : 4);
}

void fence(ShapeKit& k, float len, Color c) {
    // One section along +x from 0 to len: posts and two rails.
    k.at({}).color(c);
    k.block({0, 0, 0}, {0.15f, 1.2f, 0.15f}, kBottom);
    k.block({len, 0, 0}, {0.15f, 1.2f, 0.15f}, kBottom);
    k.box({len * 0.5f, 0.95f, 0}, {len, 0.12f, 0.08f});
    k.box({len * 0.5f, 0.5f, 0}, {len, 0.12f, 0.08f});
}

void roadSign(ShapeKit& k, bool speed) {
    k.at({}).color(p::kMetal).column({}, 0.06f, 2.6f, 6);
    BlockText text;
    if (speed) {
        k.at({0, 2.6f, 0}, hv::Quaternion::euler(90, 0, 0)).color(p::kSignRed);
        k.column({0, -0.04f, 0}, 0.45f, 0.05f, 12);
        k.color(p::kLineWhite).column({0, -0.06f, 0}, 0.35f, 0.07f, 12);
        // The limit in dark digits on the white disc.
        k.at({}).color(p::kBlack);
        text.cell = 0.07f;
        text.add(k.builder(), "80", {0, 2.6f, 0.03f});
        return;
    }
    // A blue board in a white border; the scene letters it in Chinese (the model's block
    // letters know only Latin ones).
    k.at({}).color(p::kSignBlue).block({0, kSignBoardHeight - 0.4f, 0}, {1.6f, 0.8f, 0.06f});
    k.color(p::kLineWhite);
    const float z = 0.035f;
    for (float y : {1.84f, 2.56f})
        k.quad({-0.76f, y, z}, {-0.76f, y + 0.04f, z}, {0.76f, y + 0.04f, z}, {0.76f, y, z},
               {0, 0, 1});
    for (float x : {-0.76f, 0.72f})
        k.quad({x, 1.84f, z}, {x, 2.6f, z}, {x + 0.04f, 2.6f, z}, {x + 0.04f, 1.84f, z}, {0, 0, 1});
}

void radarPost(ShapeKit& k) {
    k.at({}).color(p::kMetalDark).column({}, 0.12f, 3.2f, 6, -1, false);
    k.color(p::kLineYellow).block({0, 3.2f, 0}, {0.7f, 0.6f, 0.9f});
    k.color(p::kBlack).block({0, 3.5f, -0.48f}, {0.4f, 0.4f, 0.08f});
}

void trafficPole(ShapeKit& k) {
    k.at({}).color(p::kMetalDark).column({}, 0.1f, 3.4f, 6, -1, false);
    k.block({0, 3.4f, 0}, {0.45f, 1.5f, 0.35f});
}

void cone(ShapeKit& k) {
    k.at({}).color(p::kCone).column({}, 0.28f, 0.75f, 8, 0.04f);
    k.color(p::kBlack).block({}, {0.6f, 0.05f, 0.6f}, kBottom);
}

void bench(ShapeKit& k) {
    k.at({}).color(p::kWood).block({0, 0.45f, 0}, {1.8f, 0.08f, 0.45f});
    k.block({0, 0.6f, -0.22f}, {1.8f, 0.4f, 0.06f});
    // The legs from the ground up under the seat.
    k.color(p::kMetalDark).block({-0.8f, 0, 0}, {0.08f, 0.45f, 0.4f}, kBottom | kTop);
    k.block({0.8f, 0, 0}, {0.08f, 0.45f, 0.4f}, kBottom | kTop);
}

/// The post from the ground up under its arm; the arm and the lamp's shade are its details
/// (beyond them the post's open top is a few centimetres across).
void lampPost(ShapeKit& k, Level level) {
    if (hasBody(level)) k.at({}).color(p::kMetalDark).column({}, 0.08f, 5, 6, -1, false);
    if (!hasDetail(level)) return;
    k.at({}).color(p::kMetalDark).block({0.5f, 5, 0}, {1.2f, 0.12f, 0.2f});
    k.color(p::kLineYellow).block({1.0f, 4.85f, 0}, {0.4f, 0.15f, 0.3f});
}

void bridgePier(ShapeKit& k) {
    // Unit height: scaled by the builder to reach the ground.
    k.at({}).color(p::kConcrete).block({}, {2.2f, 1, 2.2f}, kBottom);
}

void markerRing(ShapeKit& k) {
    // A flat glowing ring lying on the ground.
    k.at({}).color(p::kMarker);
    const int seg = 24;
    const float r0 = 3.2f, r1 = 4.0f;
    for (int i = 0; i < seg; ++i) {
        const float a0 = 2 * hv::mathf::PI * static_cast<float>(i) / seg;
        const float a1 = 2 * hv::mathf::PI * static_cast<float>(i + 1) / seg;
        const Vector3 in0{r0 * std::sin(a0), 0, r0 * std::cos(a0)};
        const Vector3 in1{r0 * std::sin(a1), 0, r0 * std::cos(a1)};
        const Vector3 out0{r1 * std::sin(a0), 0, r1 * std::cos(a0)};
        const Vector3 out1{r1 * std::sin(a1), 0, r1 * std::cos(a1)};
        k.quad(in0, out0, out1, in1, {0, 1, 0});
    }
}

std::shared_ptr<hv::Mesh> modelMesh(Model m, Level level = Level::Full) {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    auto dwelling = [&k, level](const HouseStyle& s) { house(k, s, level); };
    switch (m) {
        case Model::HouseA:
            dwelling({9, 8, 5.5f, 3.2f, p::kWallWhite, p::kRoofRed, 2, p::kWallCream, kShutterGreen,
                      0.35f});
            break;
        case Model::HouseB:
            dwelling({11,
                      8,
                      3.2f,
                      3.6f,
                      p::kWallCream,
                      p::kRoofBrown,
                      1,
                      p::kWallWhite,
                      {0, 0, 0, 0},
                      -0.4f,
                      true});
            break;
        case Model::HouseC:
            dwelling({8, 10, 5.8f, 2.8f, p::kWallOchre, p::kRoofRed, 2, p::kWallWhite, kShutterBlue,
                      0.5f});
            break;
        case Model::HouseD:
            dwelling({10,
                      9,
                      8.6f,
                      3.0f,
                      p::kWallGrey,
                      p::kRoofSlate,
                      3,
                      p::kWallWhite,
                      {0, 0, 0, 0},
                      -0.3f,
                      true});
            break;
        case Model::Shop:
            dwelling({14,
                      10,
                      4.2f,
                      2.4f,
                      p::kWallCream,
                      p::kRoofSlate,
                      1,
                      p::kWallWhite,
                      {0, 0, 0, 0},
                      0.5f,
                      false,
                      true});
            // The shop's fascia over its windows, with an awning below it; their backs face
            // the wall, a hand's breadth off it.
            if (!hasBody(level)) break;
            k.at({}).color(p::kSignBlue).block({0, 3.3f, 5.15f}, {8, 0.7f, 0.2f}, kBack);
            k.color(p::kSignRed).block({0, 3.01f, 5.7f}, {8.4f, 0.08f, 1.1f}, kBack);
            break;
        case Model::Church:
            church(k);
            break;
        case Model::Temple:
            temple(k);
            break;
        case Model::TempleGate:
            templeGate(k);
            break;
        case Model::FarmHouse:
            dwelling({12, 9, 5.8f, 3.8f, p::kWallCream, p::kRoofBrown, 2, p::kWood,
                      shade(p::kWood, 0.8f), 0.55f, true});
            break;
        case Model::Barn:
            barn(k);
            break;
        case Model::Silo:
            // The drum's foot in the ground, its top under the roof's wider rim.
            k.at({}).color(p::kMetal).column({}, 2.6f, 12, 12, -1, false);
            k.color(p::kMetalDark).column({0, 12, 0}, 2.7f, 1.6f, 12, 0.3f);
            break;
        case Model::HayBale:
            k.at({0, 0.7f, 0}, hv::Quaternion::euler(0, 0, 90)).color(p::kWheat);
            k.column({0, -0.6f, 0}, 0.7f, 1.2f, 10);
            break;
        case Model::Hangar:
            hangar(k);
            break;
        case Model::ControlTower:
            controlTower(k);
            break;
        case Model::Windsock:
            windsock(k);
            break;
        case Model::Plane:
            plane(k, false, false);
            break;
        case Model::PlaneFuselageWreck:
            plane(k, true, false);
            break;
        case Model::PlaneWingWreck:
            plane(k, false, true);
            break;
        case Model::Car:
            car(k, p::kCarBodies[1]);
            break;
        case Model::CarWreck:
            carWreck(k, p::kCarBodies[0]);
            break;
        case Model::Pine:
            pine(k);
            break;
        case Model::BroadTree:
            broadTree(k);
            break;
        case Model::Bush:
            bush(k, level == Level::Plain);
            break;
        case Model::FenceSection:
            fence(k, 4, p::kWoodLight);
            break;
        case Model::PenFence:
            fence(k, 3, p::kWood);
            break;
        case Model::RoadSign:
            roadSign(k, false);
            break;
        case Model::SpeedSign:
            roadSign(k, true);
            break;
        case Model::RadarPost:
            radarPost(k);
            break;
        case Model::TrafficPole:
            trafficPole(k);
            break;
        case Model::Cone:
            cone(k);
            break;
        case Model::Bench:
            bench(k);
            break;
        case Model::LampPost:
            lampPost(k, level);
            break;
        case Model::BridgePier:
            bridgePier(k);
            break;
        case Model::Star:
            return starMesh();
        case Model::MarkerRing:
            markerRing(k);
            break;
        case Model::Count:
            break;
    }
    return mb.build();
}

}  // namespace

std::shared_ptr<hv::Mesh> starMesh(float thickness) {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    const int points = 5;
    const float outer = 1, inner = 0.45f, h = thickness * 0.5f;
    std::array<Vector3, 10> rim;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = hv::mathf::PI * static_cast<float>(i) / points;
        const float r = (i % 2 == 0) ? outer : inner;
        rim[static_cast<size_t>(i)] = {r * std::sin(a), r * std::cos(a), 0};
    }
    const Vector3 front{0, 0, -h}, back{0, 0, h};
    for (size_t i = 0; i < rim.size(); ++i) {
        const Vector3 a = rim[i], b = rim[(i + 1) % rim.size()];
        k.triangle(front, a, b, {0, 0, -1});
        k.triangle(back, a, b, {0, 0, 1});
    }
    return mb.build("Star");
}

bool isHouse(Model m) {
    switch (m) {
        case Model::HouseA:
        case Model::HouseB:
        case Model::HouseC:
        case Model::HouseD:
        case Model::Shop:
        case Model::FarmHouse:
            return true;
        default:
            return false;
    }
}

FarForm farForm(Model m) {
    if (isHouse(m)) return FarForm::Plain;
    switch (m) {
        case Model::Bush:
            return FarForm::Plain;
        case Model::HayBale:
        case Model::Windsock:
        case Model::FenceSection:
        case Model::PenFence:
        case Model::RoadSign:
        case Model::SpeedSign:
        case Model::RadarPost:
        case Model::TrafficPole:
        case Model::Cone:
        case Model::Bench:
        case Model::LampPost:
            return FarForm::Left;
        default:
            return FarForm::Whole;
    }
}

ModelLibrary::ModelLibrary() {
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const auto m = static_cast<Model>(i);
        meshes_[i] = modelMesh(m);
        nearMeshes_[i] = meshes_[i];
        if (isHouse(m) || m == Model::LampPost) {
            nearMeshes_[i] = modelMesh(m, Level::Near);
            detailMeshes_[i] = modelMesh(m, Level::Detail);
        }
        const FarForm form = farForm(m);
        if (form != FarForm::Left)
            farMeshes_[i] = form == FarForm::Plain ? modelMesh(m, Level::Plain) : meshes_[i];
    }
}

}  // namespace content::art
