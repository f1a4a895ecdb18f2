/*
 * Models a boar, a wolf, a sheep and a bird from simple solids and computes their animation clips.
 * A species function builds a mesh for each part around that part's pivot, then samples motion
 * functions into keys. AnimalArt holds the finished kinds and one material, and buildAnimal turns
 * a kind into a tree of objects with an Animation on top. The part paths tie this together: the
 * same strings name the objects and address the clip keys. registerAnimalArt must run before
 * buildAnimal, which loads the art by its path.
 */
#include "content/art/AnimalModels.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/AnimalSounds.h"
#include "content/art/ShapeKit.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::art {

using hv::Color;
using hv::Vector2;
using hv::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;

// --- Modelling ---

/// A box tapering from the rectangle `sa` (width, height) around `a` to `sb` around `b`: the
/// low-poly limb, trunk or snout. Width runs across `up` and the axis, height along `up`.
void frustum(ShapeKit& k, Vector3 a, Vector2 sa, Vector3 b, Vector2 sb, Vector3 up = {0, 1, 0}) {
    Vector3 axis = b - a;
    const float len = axis.magnitude();
    // A solid without length has no direction, and the division below would fail, so nothing is
    // added.
    if (len < 1e-5f) return;
    axis = axis / len;
    Vector3 side = Vector3::cross(up, axis);
    // When up lies along the axis their cross product vanishes, so z takes its place. That cannot
    // help if the axis itself runs along z, so do not pass z as up for such a solid.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::cross({0, 0, 1}, axis);
    side = side.normalized();
    // h is up made square to the axis. For a leg pointing down with up = z, side comes out as x
    // and h as z: the size's first number is then the width across the animal and the second the
    // depth from front to back.
    const Vector3 h = Vector3::cross(axis, side).normalized();
    auto corner = [&](Vector3 c, Vector2 s, float sx, float sy) {
        return c + side * (sx * s.x * 0.5f) + h * (sy * s.y * 0.5f);
    };
    const Vector3 a00 = corner(a, sa, -1, -1), a10 = corner(a, sa, 1, -1);
    const Vector3 a11 = corner(a, sa, 1, 1), a01 = corner(a, sa, -1, 1);
    const Vector3 b00 = corner(b, sb, -1, -1), b10 = corner(b, sb, 1, -1);
    const Vector3 b11 = corner(b, sb, 1, 1), b01 = corner(b, sb, -1, 1);
    // Both end caps list their corners in the same turn although they face opposite ways; the last
    // argument tells quad which way is out. The four long faces are given side or h, which leaves
    // the slant of the taper out of account.
    k.quad(a00, a10, a11, a01, -axis);
    k.quad(b00, b10, b11, b01, axis);
    k.quad(a01, a11, b11, b01, h);
    k.quad(a00, a10, b10, b00, -h);
    k.quad(a10, a11, b11, b10, side);
    k.quad(a00, a01, b01, b00, -side);
}

/// An ellipsoid of `radii` around `c`, faceted.
void blob(ShapeKit& k, Vector3 c, Vector3 radii, int segments = 8, int rings = 6) {
    // The kit's placement stretches a unit sphere to the radii and moves it to c. It is put back
    // afterwards, or the shapes that follow would be stretched and moved too.
    k.at(c, 0, radii);
    k.builder().addSphere({}, 1, segments, rings);
    k.at({});
}

/// A leg hanging from its hip (the origin) to the ground `len` below, with a hoof or paw.
std::shared_ptr<hv::Mesh> leg(float len, float top, float bottom, Color coat, Color foot,
                              const char* name) {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // The knee is halfway down. The thigh starts 0.04 above the hip, so the joint stays buried in
    // the body as the leg swings.
    const float knee = len * 0.5f;
    k.color(coat);
    frustum(k, {0, 0.04f, 0}, {top, top * 1.2f}, {0, -knee, 0.01f}, {top * 0.8f, top * 0.85f},
            {0, 0, 1});
    frustum(k, {0, -knee, 0.01f}, {top * 0.75f, top * 0.8f}, {0, -len * 0.86f, 0}, {bottom, bottom},
            {0, 0, 1});
    k.color(foot);
    // Height 0.14 of the length around 0.93 makes the foot run from 0.86, where the shin ends, to
    // exactly the full length. The pivot height therefore decides where the sole lands.
    k.box({0, -len * 0.93f, 0.01f}, {bottom * 1.15f, len * 0.14f, bottom * 1.4f});
    return b.build(name);
}

// The kit draws into the builder beside it, so b must be declared before k, as members are
// initialised in that order. Use a Mesher where it was made: a copy's kit could still be tied to
// the first builder.
struct Mesher {
    hv::MeshBuilder b;
    ShapeKit k{b};
    std::shared_ptr<hv::Mesh> done(const char* name) { return b.build(name); }
};

// Parts of the four-legged animals, in this order in every species.
enum Quad { kBody, kHead, kLegFL, kLegFR, kLegBL, kLegBR, kTail, kQuadParts };
// Indexed by the enum above, so both lists change together. A parent has to stand before its
// children, because buildAnimal looks it up while creating them.
const char* const kQuadPaths[kQuadParts] = {"Body",       "Body/Head",  "Body/LegFL", "Body/LegFR",
                                            "Body/LegBL", "Body/LegBR", "Body/Tail"};
// Parts of the bird.
enum Wing { kBirdBody, kBirdHead, kWingL, kWingR, kBirdTail, kBirdParts };
const char* const kBirdPaths[kBirdParts] = {"Body", "Body/Head", "Body/WingL", "Body/WingR",
                                            "Body/Tail"};

// Both arrays reach the function as bare pointers, so their length is not checked: the caller must
// fill all kQuadParts entries in enum order. The body's pivot is relative to the model, the others
// to the body.
std::vector<AnimalPart> quadParts(const Vector3 pivots[kQuadParts],
                                  const std::shared_ptr<hv::Mesh> meshes[kQuadParts]) {
    std::vector<AnimalPart> parts;
    for (int i = 0; i < kQuadParts; ++i)
        parts.push_back({kQuadPaths[i], pivots[i], meshes[i]});
    return parts;
}

// --- Clips ---

/// A part's pose at one moment of a clip: offsets from its rest pose.
struct Pose {
    Vector3 move;   ///< local position offset
    Vector3 euler;  ///< degrees, added to the rest rotation (which is the identity but for wings)
};
/// Fills each part's pose at clip phase p (0..1) and time t (seconds).
using Motion = std::function<void(float p, float t, std::vector<Pose>& parts)>;

/// A clip that keys every part at `fps` samples a second, so blending from any clip to any
/// other never leaves a part stranded in the last pose of a clip that does not move it.
std::shared_ptr<hv::AnimationClip> clip(const char* name, const std::vector<AnimalPart>& parts,
                                        const std::vector<Vector3>& restEuler, float seconds,
                                        hv::WrapMode wrap, const Motion& motion, float fps = 24) {
    auto c = std::make_shared<hv::AnimationClip>(name);
    c->wrapMode = wrap;
    // A clip of 0.5 seconds at 24 samples a second gets 12 steps; a very short one gets at least
    // 4, so that its curve keeps some shape.
    const int keys = std::max(4, static_cast<int>(std::ceil(seconds * fps)));
    std::vector<Pose> poses(parts.size());
    // The count runs up to and including keys, giving 13 samples for 12 steps. The last falls on p
    // = 1, so a looping clip is keyed at both ends.
    for (int i = 0; i <= keys; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(keys);
        const float t = p * seconds;
        // Motions set just the parts they move, so the poses are cleared for each sample;
        // otherwise the previous sample's offsets would remain in the others.
        std::fill(poses.begin(), poses.end(), Pose{});
        motion(p, t, poses);
        for (size_t j = 0; j < parts.size(); ++j) {
            c->addPositionKey(parts[j].path, t, parts[j].pivot + poses[j].move);
            c->addRotationKey(parts[j].path, t,
                              hv::Quaternion::euler(restEuler[j] + poses[j].euler));
        }
    }
    return c;
}

// The phase is counted in cycles, not radians: 0.25 starts at the crest and 0.5 moves the opposite
// way. Use a whole number of cycles in looping clips, so that p = 0 and p = 1 give the same value
// and the loop has no jump.
float wave(float p, float cycles = 1, float phase = 0) {
    return std::sin(kTwoPi * (p * cycles + phase));
}

// Eases in and out: 0 and 1 stay as they are, 0.5 stays 0.5 and 0.25 becomes about 0.156. Input
// outside 0 to 1 is clamped, so the value then holds.
float smooth(float x) {
    x = hv::mathf::clamp01(x);
    return x * x * (3 - 2 * x);
}

/// How a four-legged species moves.
struct Gait {
    // The species fill this struct by position, so a field added or moved here silently shifts
    // their numbers.
    float walkSeconds, runSeconds;
    float walkSwing, runSwing;  ///< leg swing, degrees
    float bob;                  ///< body rise in the run
    float lieHeight;            ///< the body's pivot height once it lies dead on its side
    float hipHeight;            ///< the body's pivot height standing
};

void legs(std::vector<Pose>& q, float p, float swing, bool bound) {
    // Walk: diagonal pairs. Run: a bound, the front pair and then the back pair.
    const float fl = bound ? 0.0f : 0.0f, fr = bound ? 0.08f : 0.5f;
    // Phases are parts of a cycle. Walking, front left and back right share 0 while the other two
    // share 0.5. Running, the pairs are half a cycle apart, and the right leg of each leads the
    // left by 0.08 so that they do not move as one.
    const float bl = bound ? 0.5f : 0.5f, br = bound ? 0.58f : 0.0f;
    q[kLegFL].euler.x = swing * wave(p, 1, fl);
    q[kLegFR].euler.x = swing * wave(p, 1, fr);
    q[kLegBL].euler.x = swing * wave(p, 1, bl);
    q[kLegBR].euler.x = swing * wave(p, 1, br);
}

void walkMotion(std::vector<Pose>& q, float p, const Gait& g) {
    legs(q, p, g.walkSwing, false);
    // The body rises twice a cycle, once for each diagonal pair's step, and a quarter-cycle phase
    // starts it at the top.
    q[kBody].move.y = 0.015f * wave(p, 2, 0.25f);
    q[kBody].euler.z = 1.5f * wave(p);
    q[kHead].euler.x = 4 * wave(p, 2);
    q[kTail].euler.y = 12 * wave(p);
}

void runMotion(std::vector<Pose>& q, float p, const Gait& g) {
    legs(q, p, g.runSwing, true);
    // The wave is shifted to run from 0 to 1, so the body rises by up to bob and does not sink
    // below its standing height.
    q[kBody].move.y = g.bob * (0.5f + 0.5f * wave(p, 1, 0.1f));
    q[kBody].euler.x = 5 * wave(p, 1, 0.35f);
    // The head hangs under the body and inherits its pitch. Turning it back by 6 degrees against
    // the body's 5, in the same phase, keeps it within a degree of its level.
    q[kHead].euler.x = -6 * wave(p, 1, 0.35f);
    q[kTail].euler.x = -25 + 10 * wave(p);
}

// Two stages: the fall takes the first 70 percent of the clip, 0.56 of its 0.8 seconds, and the
// bounce the rest. All the turns scale with the same fall value, so they finish together.
void deathMotion(std::vector<Pose>& q, float p, const Gait& g) {
    // Down onto its side with a small bounce, legs stiff and apart.
    const float fall = smooth(p / 0.7f);
    // Half a sine wave: it lifts the body by at most 0.04 and is back at zero when the clip ends,
    // so the pose that is then held rests at lying height.
    const float bounce = p > 0.7f ? 0.04f * std::sin((p - 0.7f) / 0.3f * hv::mathf::PI) : 0.0f;
    q[kBody].euler.z = 88 * fall;
    // The offset is relative to the standing pivot: for the boar 0.3 - 0.5 = -0.2, which leaves
    // the pivot at 0.3.
    q[kBody].move.y = (g.lieHeight - g.hipHeight) * fall + bounce;
    q[kHead].euler.x = 12 * fall;
    for (int l : {kLegFL, kLegBL})
        q[l].euler.x = -18 * fall;
    for (int l : {kLegFR, kLegBR})
        q[l].euler.x = 14 * fall;
    q[kTail].euler.x = 30 * fall;
}

// For animals whose parts have no rotation at rest: one zero vector per part, because clip reads
// an entry for each.
std::vector<Vector3> noRest(size_t n) {
    return std::vector<Vector3>(n);
}

/// The walk, the run and the fall that every four-legged species has, in its own gait.
void addGaitClips(AnimalKind& k, const std::vector<Vector3>& rest, const Gait& g) {
    // k.parts must be filled before this call, since clip takes its paths and pivots from there.
    // The motions are sampled at once and hold their own copy of the gait.
    k.clips.push_back(clip("walk", k.parts, rest, g.walkSeconds, hv::WrapMode::Loop,
                           [g](float p, float, std::vector<Pose>& q) { walkMotion(q, p, g); }));
    k.clips.push_back(clip("run", k.parts, rest, g.runSeconds, hv::WrapMode::Loop,
                           [g](float p, float, std::vector<Pose>& q) { runMotion(q, p, g); }));
    // ClampForever holds the last pose, so the animal stays down instead of getting up and falling
    // again.
    k.clips.push_back(clip("death", k.parts, rest, 0.8f, hv::WrapMode::ClampForever,
                           [g](float p, float, std::vector<Pose>& q) { deathMotion(q, p, g); }));
}

// --- Species ---

AnimalKind boar() {
    const Color coat{0.33f, 0.25f, 0.19f, 1}, dark{0.2f, 0.15f, 0.12f, 1};
    const Color snout{0.56f, 0.43f, 0.4f, 1}, tusk{0.93f, 0.9f, 0.8f, 1};
    const Color hoof{0.12f, 0.1f, 0.09f, 1}, eye{0.05f, 0.04f, 0.04f, 1};
    std::shared_ptr<hv::Mesh> m[kQuadParts];
    {
        // A part has a Mesher of its own, so its mesh holds just that part's shapes. Coordinates
        // are relative to the part's pivot, not to the ground.
        Mesher s;
        s.k.color(coat);
        frustum(s.k, {0, 0.02f, -0.66f}, {0.5f, 0.5f}, {0, 0.1f, 0.42f}, {0.62f, 0.68f});
        // The rump starts with the trunk's own rear section, 0.5 by 0.5 at z = -0.66, and narrows
        // backwards from there.
        frustum(s.k, {0, 0.0f, -0.66f}, {0.5f, 0.5f}, {0, 0.02f, -0.78f}, {0.32f, 0.34f});
        s.k.color(dark);
        // The bristly ridge along the back, standing proud of the coat.
        frustum(s.k, {0, 0.3f, -0.55f}, {0.12f, 0.1f}, {0, 0.5f, 0.3f}, {0.2f, 0.16f});
        frustum(s.k, {0, -0.2f, -0.4f}, {0.4f, 0.08f}, {0, -0.22f, 0.3f}, {0.46f, 0.08f});
        m[kBody] = s.done("BoarBody");
    }
    {
        Mesher s;
        s.k.color(dark);
        frustum(s.k, {0, 0, -0.05f}, {0.44f, 0.52f}, {0, -0.14f, 0.45f}, {0.22f, 0.24f});
        s.k.color(snout);
        s.k.box({0, -0.15f, 0.47f}, {0.2f, 0.17f, 0.05f});
        s.k.color(hoof);
        for (float x : {-0.045f, 0.045f})
            s.k.box({x, -0.15f, 0.5f}, {0.03f, 0.05f, 0.012f});
        s.k.color(tusk);
        // Here x is a mirror factor of -1 or 1 that multiplies the sideways coordinates. In the
        // loops over small values, as for the nostrils above, x is the coordinate itself.
        for (float x : {-1.0f, 1.0f})
            frustum(s.k, {0.09f * x, -0.2f, 0.36f}, {0.035f, 0.035f}, {0.13f * x, -0.07f, 0.43f},
                    {0.01f, 0.01f}, {0, 0, 1});
        s.k.color(coat);
        for (float x : {-1.0f, 1.0f})
            frustum(s.k, {0.12f * x, 0.2f, 0.04f}, {0.1f, 0.035f}, {0.18f * x, 0.37f, -0.05f},
                    {0.02f, 0.02f}, {0, 0, 1});
        s.k.color(eye);
        for (float x : {-0.15f, 0.15f})
            s.k.box({x, 0.05f, 0.2f}, {0.03f, 0.04f, 0.04f});
        m[kHead] = s.done("BoarHead");
    }
    const auto legMesh = leg(0.42f, 0.14f, 0.08f, coat, hoof, "BoarLeg");
    // The four legs share one mesh; it is the same on both sides, and the pivots alone set them
    // apart.
    m[kLegFL] = m[kLegFR] = m[kLegBL] = m[kLegBR] = legMesh;
    {
        Mesher s;
        s.k.color(dark);
        frustum(s.k, {0, 0, 0}, {0.04f, 0.04f}, {0, -0.24f, -0.06f}, {0.02f, 0.02f}, {0, 0, 1});
        s.k.box({0, -0.26f, -0.065f}, {0.05f, 0.06f, 0.04f});
        m[kTail] = s.done("BoarTail");
    }
    // In the order of the Quad enum. The body's height counts from the ground and the rest from
    // the body: the head's 0.16 puts its pivot at 0.66.
    const Vector3 pivots[kQuadParts] = {
        {0, 0.5f, 0},           {0, 0.16f, 0.42f},     {-0.17f, -0.1f, 0.3f}, {0.17f, -0.1f, 0.3f},
        {-0.16f, -0.1f, -0.5f}, {0.16f, -0.1f, -0.5f}, {0, 0.12f, -0.76f}};
    AnimalKind k;
    k.parts = quadParts(pivots, m);
    k.bodySize = {0.62f, 0.78f, 1.6f};
    // Measured from the model's origin at ground level, unlike the mesh coordinates, which start
    // at the body's pivot.
    k.bodyCentre = {0, 0.52f, 0};
    // By position: walk and run last 0.9 and 0.42 seconds, the legs swing 22 and 36 degrees, then
    // come bob, lying height and standing height. The last must equal the body pivot's y above, or
    // the dead animal ends at the wrong height.
    const Gait g{0.9f, 0.42f, 22, 36, 0.05f, 0.3f, 0.5f};
    const auto rest = noRest(k.parts.size());
    k.clips.push_back(clip("idle1", k.parts, rest, 3, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               // Breathing, rooting about with the snout, a flick of the tail.
                               q[kBody].move.y = 0.008f * wave(p, 2);
                               // A positive turn about x lowers the nose: the head works between 2
                               // and 18 degrees down. The sideways turn below runs 0.2 of a cycle
                               // ahead, so the two do not peak together.
                               q[kHead].euler.x = 10 + 8 * wave(p, 1);
                               q[kHead].euler.y = 6 * wave(p, 1, 0.2f);
                               q[kTail].euler.y = 25 * wave(p, 3);
                           }));
    addGaitClips(k, rest, g);
    return k;
}

AnimalKind wolf() {
    const Color coat{0.52f, 0.5f, 0.48f, 1}, saddle{0.34f, 0.32f, 0.31f, 1};
    const Color pale{0.8f, 0.78f, 0.74f, 1}, paw{0.3f, 0.28f, 0.26f, 1};
    const Color nose{0.06f, 0.05f, 0.05f, 1}, eye{0.85f, 0.6f, 0.15f, 1};
    std::shared_ptr<hv::Mesh> m[kQuadParts];
    {
        Mesher s;
        s.k.color(coat);
        frustum(s.k, {0, 0.02f, -0.52f}, {0.34f, 0.36f}, {0, 0.06f, 0.34f}, {0.4f, 0.48f});
        s.k.color(saddle);
        // The saddle overlaps the back and stands a centimetre or two above it in model units of a
        // metre; level with the coat, the two surfaces would flicker.
        frustum(s.k, {0, 0.18f, -0.48f}, {0.26f, 0.07f}, {0, 0.28f, 0.28f}, {0.3f, 0.07f});
        s.k.color(pale);
        frustum(s.k, {0, -0.02f, 0.22f}, {0.36f, 0.42f}, {0, 0.0f, 0.44f}, {0.3f, 0.34f});
        frustum(s.k, {0, -0.16f, -0.35f}, {0.24f, 0.06f}, {0, -0.19f, 0.2f}, {0.3f, 0.06f});
        m[kBody] = s.done("WolfBody");
    }
    {
        Mesher s;
        s.k.color(coat);
        // The neck starts behind the head's pivot, inside the chest, so no gap opens when the head
        // turns.
        frustum(s.k, {0, -0.1f, -0.06f}, {0.28f, 0.3f}, {0, 0.04f, 0.14f}, {0.25f, 0.26f});
        s.k.box({0, 0.06f, 0.2f}, {0.26f, 0.24f, 0.24f});
        s.k.color(pale);
        frustum(s.k, {0, 0.0f, 0.3f}, {0.16f, 0.14f}, {0, -0.03f, 0.52f}, {0.08f, 0.08f});
        s.k.color(nose);
        s.k.box({0, -0.01f, 0.53f}, {0.05f, 0.04f, 0.03f});
        s.k.color(saddle);
        for (float x : {-1.0f, 1.0f})
            frustum(s.k, {0.08f * x, 0.16f, 0.17f}, {0.08f, 0.03f}, {0.1f * x, 0.33f, 0.14f},
                    {0.01f, 0.01f}, {0, 0, 1});
        s.k.color(eye);
        for (float x : {-0.11f, 0.11f})
            s.k.box({x, 0.09f, 0.31f}, {0.03f, 0.025f, 0.03f});
        m[kHead] = s.done("WolfHead");
    }
    const auto legMesh = leg(0.58f, 0.1f, 0.06f, coat, paw, "WolfLeg");
    m[kLegFL] = m[kLegFR] = m[kLegBL] = m[kLegBR] = legMesh;
    {
        Mesher s;
        s.k.color(coat);
        frustum(s.k, {0, 0, 0}, {0.1f, 0.1f}, {0, -0.3f, -0.36f}, {0.13f, 0.13f}, {0, 0, 1});
        s.k.color(pale);
        // Begins at the point and with the section where the tail's first piece ends, so the pale
        // tip continues it without a step.
        frustum(s.k, {0, -0.3f, -0.36f}, {0.13f, 0.13f}, {0, -0.37f, -0.46f}, {0.03f, 0.03f},
                {0, 0, 1});
        m[kTail] = s.done("WolfTail");
    }
    // The hips sit at 0.66 - 0.08 = 0.58, which is the leg's length, so the paws just touch the
    // ground. Change the body's height, the leg pivots and the leg length together.
    const Vector3 pivots[kQuadParts] = {
        {0, 0.66f, 0},          {0, 0.2f, 0.38f},         {-0.12f, -0.08f, 0.27f},
        {0.12f, -0.08f, 0.27f}, {-0.11f, -0.08f, -0.42f}, {0.11f, -0.08f, -0.42f},
        {0, 0.12f, -0.52f}};
    AnimalKind k;
    k.parts = quadParts(pivots, m);
    k.bodySize = {0.44f, 0.9f, 1.3f};
    k.bodyCentre = {0, 0.6f, 0};
    const Gait g{0.9f, 0.48f, 24, 42, 0.06f, 0.22f, 0.66f};
    const auto rest = noRest(k.parts.size());
    k.clips.push_back(clip("idleLookAround", k.parts, rest, 4, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               q[kBody].move.y = 0.006f * wave(p, 3);
                               // One slow look to either side, 38 degrees each way, in the clip's
                               // 4 seconds; the body breathes three times meanwhile.
                               q[kHead].euler.y = 38 * wave(p);
                               q[kHead].euler.x = -6 + 4 * wave(p, 2);
                               q[kTail].euler.y = 10 * wave(p, 2);
                           }));
    k.clips.push_back(clip("standBite", k.parts, rest, 0.7f, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               // Head low and forward, snapping, the tail straight out.
                               const float snap = std::max(0.0f, wave(p, 2));
                               // The whole body tips forward by 7 degrees, and the head, legs and
                               // tail inherit that before their own turns are added.
                               q[kBody].euler.x = 7;
                               q[kBody].move.y = -0.05f;
                               // Snap keeps just the upper half of a two-cycle wave, so each 0.7
                               // second loop has two bites with a pause after each. At full snap
                               // the head goes from 10 degrees down to 12 up and 0.08 forward.
                               q[kHead].euler.x = 10 - 22 * snap;
                               q[kHead].move.z = 0.08f * snap;
                               // With the body's 7 degrees added, the front legs stand at -5 and
                               // the back legs at 15, a braced stance.
                               q[kLegFL].euler.x = q[kLegFR].euler.x = -12;
                               q[kLegBL].euler.x = q[kLegBR].euler.x = 8;
                               q[kTail].euler.x = -40;
                           }));
    addGaitClips(k, rest, g);
    return k;
}

AnimalKind sheep() {
    const Color wool{0.91f, 0.89f, 0.83f, 1}, woolShade{0.83f, 0.81f, 0.75f, 1};
    const Color face{0.13f, 0.12f, 0.11f, 1}, eye{0.8f, 0.7f, 0.4f, 1};
    std::shared_ptr<hv::Mesh> m[kQuadParts];
    {
        Mesher s;
        s.k.color(wool);
        // One large ellipsoid makes the body, and smaller ones sunk into it break up the outline
        // as fleece. The smaller ones use 7 segments and 5 rings instead of 8 and 6, as their
        // facets matter less.
        blob(s.k, {0, 0.1f, -0.02f}, {0.33f, 0.3f, 0.5f});
        blob(s.k, {0, 0.33f, 0.02f}, {0.2f, 0.1f, 0.3f}, 7, 5);
        s.k.color(woolShade);
        for (float x : {-1.0f, 1.0f}) {
            blob(s.k, {0.19f * x, 0.2f, 0.2f}, {0.16f, 0.16f, 0.16f}, 7, 5);
            blob(s.k, {0.21f * x, 0.18f, -0.25f}, {0.17f, 0.17f, 0.17f}, 7, 5);
        }
        blob(s.k, {0, 0.06f, -0.44f}, {0.2f, 0.2f, 0.14f}, 7, 5);
        m[kBody] = s.done("SheepBody");
    }
    {
        Mesher s;
        s.k.color(wool);
        blob(s.k, {0, 0.09f, 0.02f}, {0.14f, 0.1f, 0.12f}, 7, 5);
        s.k.color(face);
        frustum(s.k, {0, 0, -0.02f}, {0.18f, 0.22f}, {0, -0.09f, 0.26f}, {0.1f, 0.12f});
        for (float x : {-1.0f, 1.0f})
            frustum(s.k, {0.08f * x, 0.05f, 0.04f}, {0.03f, 0.07f}, {0.22f * x, 0.0f, 0.02f},
                    {0.02f, 0.045f}, {0, 0, 1});
        s.k.color(eye);
        for (float x : {-0.075f, 0.075f})
            s.k.box({x, 0.02f, 0.13f}, {0.025f, 0.025f, 0.03f});
        m[kHead] = s.done("SheepHead");
    }
    // The coat and foot colours are the same here, so the hooves do not stand out from the legs.
    const auto legMesh = leg(0.36f, 0.065f, 0.05f, face, face, "SheepLeg");
    m[kLegFL] = m[kLegFR] = m[kLegBL] = m[kLegBR] = legMesh;
    {
        Mesher s;
        s.k.color(wool);
        // The ball hangs below its pivot, so turning the part swings the tail as well as rotating
        // it.
        blob(s.k, {0, -0.05f, -0.04f}, {0.06f, 0.09f, 0.05f}, 6, 4);
        m[kTail] = s.done("SheepTail");
    }
    // The hips are at 0.5 - 0.14 = 0.36, the length of the leg, which puts the hooves at ground
    // level.
    const Vector3 pivots[kQuadParts] = {
        {0, 0.5f, 0},          {0, 0.2f, 0.46f},        {-0.13f, -0.14f, 0.3f},
        {0.13f, -0.14f, 0.3f}, {-0.13f, -0.14f, -0.3f}, {0.13f, -0.14f, -0.3f},
        {0, 0.12f, -0.5f}};
    AnimalKind k;
    k.parts = quadParts(pivots, m);
    k.bodySize = {0.66f, 0.86f, 1.2f};
    k.bodyCentre = {0, 0.5f, 0};
    const Gait g{1.0f, 0.5f, 20, 34, 0.05f, 0.3f, 0.5f};
    const auto rest = noRest(k.parts.size());
    k.clips.push_back(clip("idle1", k.parts, rest, 3, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               // Grazing: the head down, chewing; the tail wags.
                               q[kHead].euler.x = 32 + 6 * wave(p, 3);
                               q[kHead].move.y = -0.06f;
                               q[kBody].move.y = 0.006f * wave(p, 2);
                               q[kTail].euler.y = 20 * wave(p, 4);
                           }));
    addGaitClips(k, rest, g);
    return k;
}

AnimalKind bird() {
    const Color black{0.07f, 0.07f, 0.09f, 1}, white{0.93f, 0.93f, 0.91f, 1};
    const Color sheen{0.1f, 0.14f, 0.24f, 1}, tail{0.07f, 0.13f, 0.1f, 1};
    const Color beak{0.14f, 0.14f, 0.14f, 1}, legs{0.22f, 0.22f, 0.22f, 1};
    // Sized in advance and filled by index, so the parts keep the enum's order whatever order they
    // are built in.
    std::vector<AnimalPart> parts(kBirdParts);
    {
        Mesher s;
        s.k.color(black);
        blob(s.k, {0, 0.05f, 0}, {0.075f, 0.075f, 0.13f}, 7, 5);
        s.k.color(white);
        blob(s.k, {0, 0.025f, 0.005f}, {0.072f, 0.058f, 0.1f}, 7, 5);
        // The bird's legs belong to the body mesh and do not swing. They reach 0.1 below the
        // pivot, which itself is 0.1 up, so the feet stand on the ground.
        s.k.color(legs);
        for (float x : {-0.025f, 0.025f})
            frustum(s.k, {x, 0.0f, 0.0f}, {0.012f, 0.012f}, {x, -0.1f, 0.012f}, {0.01f, 0.01f},
                    {0, 0, 1});
        parts[kBirdBody] = {kBirdPaths[kBirdBody], {0, 0.1f, 0}, s.done("BirdBody")};
    }
    {
        Mesher s;
        s.k.color(black);
        blob(s.k, {0, 0.02f, 0.02f}, {0.05f, 0.05f, 0.055f}, 7, 5);
        s.k.color(beak);
        frustum(s.k, {0, 0.015f, 0.06f}, {0.026f, 0.02f}, {0, 0.004f, 0.115f}, {0.004f, 0.004f});
        s.k.color(white);
        for (float x : {-0.043f, 0.043f})
            s.k.box({x, 0.03f, 0.04f}, {0.012f, 0.014f, 0.014f});
        parts[kBirdHead] = {kBirdPaths[kBirdHead], {0, 0.1f, 0.1f}, s.done("BirdHead")};
    }
    // Builds the left wing for -1 and the right for 1. The sideways coordinates are multiplied by
    // x, so the two are mirror images and need separate meshes, unlike the legs of the other
    // animals.
    for (int side : {-1, 1}) {
        Mesher s;
        const float x = static_cast<float>(side);
        s.k.color(black);
        // This axis runs sideways, so the size's first number becomes the wing's depth from front
        // to back, 0.14 at the root, and the second its thickness.
        frustum(s.k, {0, 0, 0}, {0.14f, 0.016f}, {0.26f * x, 0, -0.04f}, {0.09f, 0.01f});
        s.k.color(white);
        // Raised by 0.007, the white patch comes out above the black wing instead of sharing its
        // surface.
        frustum(s.k, {0.01f * x, 0.007f, 0.01f}, {0.07f, 0.01f}, {0.12f * x, 0.007f, -0.005f},
                {0.06f, 0.008f});
        s.k.color(sheen);
        frustum(s.k, {0.26f * x, 0, -0.04f}, {0.09f, 0.01f}, {0.36f * x, 0, -0.1f},
                {0.03f, 0.006f});
        const int part = side < 0 ? kWingL : kWingR;
        parts[static_cast<size_t>(part)] = {kBirdPaths[part],
                                            {0.06f * x, 0.075f, 0.03f},
                                            s.done(side < 0 ? "BirdWingL" : "BirdWingR")};
    }
    {
        Mesher s;
        s.k.color(tail);
        frustum(s.k, {0, 0, 0}, {0.05f, 0.012f}, {0, 0.02f, -0.27f}, {0.075f, 0.008f});
        parts[kBirdTail] = {kBirdPaths[kBirdTail], {0, 0.06f, -0.12f}, s.done("BirdTail")};
    }
    AnimalKind k;
    // Set before the clips are made, because they read k.parts.
    k.parts = parts;
    k.bodySize = {0.2f, 0.25f, 0.5f};
    k.bodyCentre = {0, 0.15f, 0};
    // Wings folded along the back at rest; the flight clips open them.
    std::vector<Vector3> rest(parts.size());
    // Turning the wings 80 degrees about y points their tips backwards. The meshes are modelled
    // spread out, and this fold reaches the bird through the clips' rotation keys; buildAnimal
    // sets positions but no rotation.
    rest[kWingL] = {0, -80, -8};
    rest[kWingR] = {0, 80, 8};
    auto spread = [](std::vector<Pose>& q, float flap) {
        // Offsets are added to the rest rotation, so 80 and 8 cancel the fold's -80 and -8 and
        // leave just the flap angle. If the rest values change, these must change with them. The
        // right wing has the signs reversed, which keeps the pair symmetrical.
        q[kWingL].euler = {0, 80, 8 + flap};
        q[kWingR].euler = {0, -80, -8 - flap};
    };
    k.clips.push_back(clip("idle1", k.parts, rest, 2, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               q[kBirdBody].move.y = 0.004f * wave(p, 2);
                               q[kBirdHead].euler.y = 25 * wave(p);
                               q[kBirdTail].euler.x = -6 * std::max(0.0f, wave(p, 2));
                           }));
    k.clips.push_back(clip("idle2", k.parts, rest, 0.5f, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               // A peck at the ground.
                               const float peck = std::sin(hv::mathf::PI * p);
                               // Half a sine wave over the clip, so the bird is upright at both
                               // ends and lowest in the middle. The head inherits the body's tilt:
                               // 25 and its own 45 make 70 degrees.
                               q[kBirdBody].euler.x = 25 * peck;
                               q[kBirdHead].euler.x = 45 * peck;
                               q[kBirdTail].euler.x = -20 * peck;
                           }));
    k.clips.push_back(clip("idle3", k.parts, rest, 0.5f, hv::WrapMode::Loop,
                           [](float p, float, std::vector<Pose>& q) {
                               // A shake of the wings.
                               const float shake = 14 * wave(p, 3);
                               // The wings stay folded, as these few degrees are added to the rest
                               // rotation without spread; opposite signs move the two as mirror
                               // images.
                               q[kWingL].euler.z = -shake;
                               q[kWingR].euler.z = shake;
                               q[kBirdTail].euler.y = 10 * wave(p, 3);
                           }));
    k.clips.push_back(clip("goToFly", k.parts, rest, 0.6f, hv::WrapMode::Loop,
                           [spread](float p, float, std::vector<Pose>& q) {
                               // Three wide beats of 60 degrees either way in 0.6 seconds, with
                               // the body pitched nose up, for the climb.
                               spread(q, 60 * wave(p, 3));
                               q[kBirdBody].euler.x = -20;
                               q[kBirdTail].euler.x = 15;
                           }));
    k.clips.push_back(clip("fly", k.parts, rest, 0.6f, hv::WrapMode::Loop,
                           [spread](float p, float, std::vector<Pose>& q) {
                               // Two beats in the same 0.6 seconds, from -32 to 52 degrees: slower
                               // and narrower than at take-off.
                               spread(q, 10 + 42 * wave(p, 2));
                               q[kBirdBody].move.y = -0.01f * wave(p, 2, 0.25f);
                           }));
    k.clips.push_back(clip("landing", k.parts, rest, 1, hv::WrapMode::Loop,
                           [spread](float p, float, std::vector<Pose>& q) {
                               // The flap stays between 5 and 45 degrees, so the wings beat to one
                               // side of level, four times a second, with the nose held up.
                               spread(q, 25 + 20 * wave(p, 4));
                               q[kBirdBody].euler.x = -28;
                               q[kBirdTail].euler.x = 25;
                           }));
    return k;
}

}  // namespace

AnimalArt::AnimalArt() {
    // Stored by enum value, so a lookup by Animal does not depend on the order here. A new species
    // needs its own line, or its slot stays without parts and clips.
    kinds[static_cast<size_t>(Animal::Boar)] = boar();
    kinds[static_cast<size_t>(Animal::Wolf)] = wolf();
    kinds[static_cast<size_t>(Animal::Sheep)] = sheep();
    kinds[static_cast<size_t>(Animal::Bird)] = bird();
    // One material serves all species, because the colours are in the meshes' vertices; white
    // leaves them untinted.
    material = std::make_shared<hv::Material>("Animals");
    material->setColor(Color::white());
}

// Creates the objects afresh for each animal, while the meshes and the material come from the
// loaded art and are shared. Changing one of those through a single animal would change the others
// too.
hv::Animation* buildAnimal(hv::GameObject& root, Animal kind, float scale) {
    const auto art = hv::Engine::get().resources().load<AnimalArt>(AnimalArt::kAssetPath);
    const AnimalKind& k = art->kind(kind);
    // The scale goes on a child, so the root's own transform is left to the caller. Pivots and
    // position keys are local to this child and grow with it: at scale 2 the wolf's body pivot
    // stands at 1.32.
    hv::GameObject* model = hv::createObject("Model", &root.transform());
    model->transform().setLocalScale({scale, scale, scale});
    for (const AnimalPart& part : k.parts) {
        const size_t slash = part.path.rfind('/');
        // "Body/LegFL" is split at the slash into the parent "Body" and the name "LegFL". "Body"
        // has no slash, so its parent is the model itself.
        hv::Transform* parent = slash == std::string::npos
                                    ? &model->transform()
                                    : model->transform().find(part.path.substr(0, slash));
        // If the parent has not been created yet, the part hangs from the model; its pivot would
        // then be measured from the wrong place, hence the parents-first order of the path tables.
        if (!parent) parent = &model->transform();
        // For a path without a slash, npos + 1 wraps round to 0, so substr returns the whole name.
        hv::GameObject* g = hv::createObject(part.path.substr(slash + 1), parent);
        g->transform().setLocalPosition(part.pivot);
        g->addComponent<hv::MeshFilter>()->mesh = part.mesh;
        g->addComponent<hv::MeshRenderer>()->setSharedMaterial(art->material);
    }
    // The Animation sits on the model, because the clip paths start at its children. Nothing plays
    // by itself: the caller chooses the first clip through the returned component.
    auto* anim = model->addComponent<hv::Animation>();
    anim->playAutomatically = false;
    anim->wrapMode = hv::WrapMode::Loop;
    for (const auto& c : k.clips)
        anim->addClip(c);
    return anim;
}

// Registers the animals' sounds as well, so one call provides both the models and their voices.
void registerAnimalArt(hv::Engine& engine) {
    engine.resources().registerAsset(AnimalArt::kAssetPath,
                                     [] { return std::make_shared<AnimalArt>(); });
    registerAnimalSounds(engine);
}

}  // namespace content::art
