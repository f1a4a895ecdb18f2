/*
 * Builds the meshes and running data of the civilian road cars. trafficCarArt picks a builder by
 * model; the builder fills a CarShape, draws it into a MeshBuilder for the near body and into the
 * shared FarCarParts for the distant version, and hands the near body to finish. trafficCarArt
 * then adds the wheels, which depend on the radius and axles that finish stored, and only after
 * that builds the far meshes. Template paths come from trafficModelName, and trafficCarTemplates
 * lists them in a fixed mix with repeats.
 */
#include "content/art/TrafficCarModels.h"

#include <string>

#include "content/art/CarModel.h"
#include "content/art/FarCarModel.h"
#include "content/art/Palette.h"
#include "engine/math/Matrix4.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

namespace {

using hv::Color;
using hv::Vector3;

const Color kChrome{0.7f, 0.72f, 0.74f, 1};
const Color kBedLining{0.12f, 0.12f, 0.13f, 1};
const Color kCargoWhite{0.9f, 0.9f, 0.88f, 1};
const Color kChassis{0.1f, 0.1f, 0.11f, 1};

/// Common to the civilian cars: no stripes, tail lights apart, a plain dark trim.
CarShape civilian() {
    CarShape s;
    s.stripes = false;
    s.tailLampSlot = kSlotTailLamps;
    s.trim = {0.13f, 0.13f, 0.14f, 1};
    return s;
}

/// How a model stands and drives; the rest of its art comes from its body.
struct Running {
    // Axles are z positions in the car frame, so the rear one is negative. The designated
    // initialisers that fill this have to name the fields in the order declared here.
    float wheelRadius;
    float track;
    float frontAxle;
    float rearAxle;
    float maxSpeed;
    float mass;
};

/// The model's art around the body built in `mb`, named "<name>Body", with its footprint.
TrafficCarArt finish(const char* name, const hv::MeshBuilder& mb, float length, float width,
                     float height, const Running& r) {
    // Only the body mesh is made here; the wheel and far meshes stay null until trafficCarArt
    // fills them. a.name keeps the pointer, not a copy, so name has to outlive the art, as the
    // string literals passed by the builders do.
    TrafficCarArt a;
    a.name = name;
    a.body = mb.build(std::string(name) + "Body");
    a.wheelRadius = r.wheelRadius;
    a.track = r.track;
    a.frontAxle = r.frontAxle;
    a.rearAxle = r.rearAxle;
    a.length = length;
    a.width = width;
    a.height = height;
    a.maxSpeed = r.maxSpeed;
    a.mass = r.mass;
    return a;
}

TrafficCarArt saloon(FarCarParts& far) {
    CarShape s = civilian();
    s.length = 4.5f;
    s.width = 1.78f;
    s.bodyBottom = 0.36f;
    s.beltLine = 0.88f;
    s.bonnetDrop = 0.14f;
    s.cabinRear = -1.3f;
    s.cabinFront = 0.95f;
    s.roofRear = -0.8f;
    s.roofFront = 0.3f;
    s.roofHeight = 1.42f;
    hv::MeshBuilder mb;
    addCarBody(mb, s);
    addFarCarBody(far, s);
    addDoorSeams(mb, s, {0.2f, -0.75f});
    addMirrors(mb, s);
    return finish("Saloon", mb, s.length, s.width, s.roofHeight,
                  {.wheelRadius = 0.32f,
                   .track = 1.52f,
                   .frontAxle = 1.38f,
                   .rearAxle = -1.32f,
                   .maxSpeed = 15,
                   .mass = 1300});
}

TrafficCarArt hatchback(FarCarParts& far) {
    CarShape s = civilian();
    s.length = 3.9f;
    s.width = 1.7f;
    s.bodyBottom = 0.34f;
    s.beltLine = 0.9f;
    s.bonnetDrop = 0.18f;
    s.cabinRear = -1.7f;
    s.cabinFront = 0.75f;
    s.roofRear = -1.58f;
    s.roofFront = 0.12f;
    s.roofHeight = 1.5f;
    s.cabinTaper = 0.1f;
    hv::MeshBuilder mb;
    addCarBody(mb, s);
    addFarCarBody(far, s);
    addDoorSeams(mb, s, {-0.35f});
    addMirrors(mb, s);
    // A small roof spoiler over the tailgate.
    mb.setSubMesh(kSlotDetail);
    mb.setColor(s.trim);
    mb.addBox({0, s.roofHeight - 0.02f, s.roofRear - 0.02f}, {s.width - 0.4f, 0.05f, 0.2f});
    return finish("Hatchback", mb, s.length, s.width, s.roofHeight,
                  {.wheelRadius = 0.3f,
                   .track = 1.46f,
                   .frontAxle = 1.2f,
                   .rearAxle = -1.2f,
                   .maxSpeed = 14,
                   .mass = 1050});
}

TrafficCarArt van(FarCarParts& far) {
    CarShape s = civilian();
    s.length = 4.9f;
    s.width = 1.92f;
    s.bodyBottom = 0.4f;
    s.beltLine = 1.05f;
    s.bonnetDrop = 0.2f;
    s.cabinRear = -2.2f;
    s.cabinFront = 1.35f;
    s.roofRear = -2.18f;
    s.roofFront = 0.85f;
    s.roofHeight = 2.05f;
    s.cabinTaper = 0.04f;
    hv::MeshBuilder mb;
    addCarBody(mb, s);
    addFarCarBody(far, s);
    addDoorSeams(mb, s, {0.7f, -0.4f});
    addMirrors(mb, s);
    // The sliding door's rail and a roof rack.
    mb.setSubMesh(kSlotDetail);
    mb.setColor(s.trim);
    for (float side : {-1.f, 1.f})
        mb.addBox({side * (s.width * 0.5f - 0.02f), 1.62f, -0.9f}, {0.03f, 0.03f, 1.4f});
    mb.setColor(kChrome);
    for (float side : {-0.6f, 0.6f})
        mb.addBox({side, s.roofHeight + 0.05f, -0.7f}, {0.05f, 0.05f, 2.2f});
    // The rack's rails span roofHeight + 0.025 to + 0.075 and these bars + 0.06 to + 0.10, so the
    // bars bite into the rails. Their top accounts for the extra 0.1 in the height passed to
    // finish.
    for (float z : {-1.6f, -0.7f, 0.2f})
        mb.addBox({0, s.roofHeight + 0.08f, z}, {1.3f, 0.04f, 0.05f});
    return finish("Van", mb, s.length, s.width, s.roofHeight + 0.1f,
                  {.wheelRadius = 0.36f,
                   .track = 1.64f,
                   .frontAxle = 1.6f,
                   .rearAxle = -1.55f,
                   .maxSpeed = 13,
                   .mass = 1900});
}

TrafficCarArt pickup(FarCarParts& far) {
    CarShape s = civilian();
    s.length = 5.1f;
    s.width = 1.86f;
    s.bodyBottom = 0.48f;
    s.beltLine = 1.02f;
    s.bonnetDrop = 0.1f;
    s.cabinRear = -0.45f;
    s.cabinFront = 1.05f;
    s.roofRear = -0.4f;
    s.roofFront = 0.5f;
    s.roofHeight = 1.78f;
    s.cabinTaper = 0.08f;
    hv::MeshBuilder mb;
    addCarBody(mb, s);
    addDoorSeams(mb, s, {0.35f});
    addMirrors(mb, s);
    // The open bed: dark lining, painted side walls and tailgate.
    const float L = s.length * 0.5f, w = s.width * 0.5f, top = s.beltLine;
    const float bedFront = s.cabinRear - 0.05f, bedRear = -L + 0.05f;
    const float bedLen = bedFront - bedRear, bedMid = (bedFront + bedRear) * 0.5f;
    // The far body needs bedFront, so it is drawn later here than in the other models. Its wall of
    // 0.34 has to match the near walls below, or the bed would change height when the car switches
    // to its far mesh.
    addFarCarBody(far, s, {.front = bedFront, .wall = 0.34f, .lining = kBedLining});
    mb.setSubMesh(kSlotDetail);
    mb.setColor(kBedLining);
    mb.addBox({0, top + 0.005f, bedMid}, {s.width - 0.2f, 0.01f, bedLen});
    mb.setSubMesh(kSlotPaint);
    // The paint slot is drawn white so that the paint picked for each car gives it its colour.
    mb.setColor(Color::white());
    for (float side : {-1.f, 1.f})
        mb.addBox({side * (w - 0.06f), top + 0.17f, bedMid}, {0.12f, 0.34f, bedLen});
    // The side walls are 0.12 thick, so tailgate and front panel are 0.24 narrower than the body
    // and fit exactly between them; a centre of top + 0.17 stands a 0.34 panel on the deck.
    mb.addBox({0, top + 0.17f, bedRear + 0.05f}, {s.width - 0.24f, 0.34f, 0.1f});
    mb.addBox({0, top + 0.17f, bedFront - 0.04f}, {s.width - 0.24f, 0.34f, 0.08f});
    // A bull bar in front.
    mb.setSubMesh(kSlotDetail);
    mb.setColor(kChrome);
    mb.addBox({0, s.bodyBottom + 0.35f, L + 0.12f}, {s.width - 0.5f, 0.05f, 0.05f});
    for (float side : {-0.5f, 0.5f})
        mb.addBox({side, s.bodyBottom + 0.2f, L + 0.12f}, {0.05f, 0.35f, 0.05f});
    return finish("Pickup", mb, s.length + 0.25f, s.width, s.roofHeight,
                  {.wheelRadius = 0.38f,
                   .track = 1.6f,
                   .frontAxle = 1.62f,
                   .rearAxle = -1.58f,
                   .maxSpeed = 15,
                   .mass = 1800});
}

TrafficCarArt lorry(FarCarParts& far) {
    // A cab-over box lorry: the cab is a short, tall car body ahead of the cargo box.
    CarShape cab = civilian();
    cab.length = 2.2f;
    cab.width = 2.3f;
    cab.bodyBottom = 0.7f;
    cab.beltLine = 1.6f;
    cab.bonnetDrop = 0.05f;
    cab.cabinRear = -1.0f;
    cab.cabinFront = 0.95f;
    cab.roofRear = -1.0f;
    cab.roofFront = 0.75f;
    cab.roofHeight = 2.85f;
    cab.cabinTaper = 0.05f;
    // The lorry is laid out about its whole length, while the cab shape is centred on itself: L is
    // 3.7 and the cab 2.2 long, so cabZ is 3.7 - 1.1 = 2.6 and the cab's front meets the lorry's.
    const float total = 7.4f, L = total * 0.5f;
    const float cabZ = L - cab.length * 0.5f;
    hv::MeshBuilder mb;
    const hv::Matrix4 atCab =
        hv::Matrix4::trs({0, 0, cabZ}, hv::Quaternion::identity(), Vector3::one());
    mb.setTransform(atCab);
    addCarBody(mb, cab);
    // The parts that follow are placed in the lorry's own frame; if the cab's transform stayed
    // set, it would push them 2.6 forward. The same holds for far.
    mb.setTransform(hv::Matrix4::identity());
    far.setTransform(atCab);
    addFarCarBody(far, cab);
    far.setTransform(hv::Matrix4::identity());
    const float boxFront = cabZ - cab.length * 0.5f - 0.08f, boxRear = -L;
    const float boxLen = boxFront - boxRear, boxMid = (boxFront + boxRear) * 0.5f;
    mb.setSubMesh(kSlotDetail);
    mb.setColor(kChassis);
    mb.addBox({0, 0.8f, 0}, {1.2f, 0.3f, total - 0.4f});
    mb.addBox({0, 0.55f, boxRear + 0.1f}, {2.2f, 0.14f, 0.12f});  // rear under-run bar
    mb.setColor(kCargoWhite);
    mb.addBox({0, 2.15f, boxMid}, {2.44f, 2.3f, boxLen});
    mb.setColor(shade(kCargoWhite, 0.8f));
    // Ribs down each side, at z -3.1, -1.9, -0.7 and 0.5; the next, 1.7, is past the limit of
    // 1.12. They stand 0.015 out from the box side at 1.22.
    for (float z = boxRear + 0.6f; z < boxFront - 0.3f; z += 1.2f)
        for (float side : {-1.f, 1.f})
            mb.addBox({side * 1.225f, 2.15f, z}, {0.02f, 2.25f, 0.06f});
    mb.setColor(kChassis);
    mb.addBox({0, 2.15f, boxRear - 0.01f}, {0.03f, 2.2f, 0.02f});  // the doors' seam
    mb.setSubMesh(kSlotPaint);
    mb.setColor(Color::white());
    // The band's outer face is at 1.238, just beyond the ribs' 1.235, so it runs over them
    // unbroken.
    for (float side : {-1.f, 1.f})
        mb.addBox({side * 1.228f, 1.3f, boxMid}, {0.02f, 0.2f, boxLen - 0.2f});
    mb.setSubMesh(kSlotTailLamps);
    mb.setColor(cab.taillight);
    for (float side : {-1.f, 1.f})
        mb.addBox({side * 0.95f, 0.95f, boxRear - 0.03f}, {0.3f, 0.16f, 0.04f});

    // Afar: the chassis, the cargo box with the paint's band along it, the tail lights.
    far.trim.setColor(kChassis);
    addFarBox(far.trim, {0, 0.8f, 0}, {1.2f, 0.3f, total - 0.4f});
    far.trim.setColor(kCargoWhite);
    addFarBox(far.trim, {0, 2.15f, boxMid}, {2.44f, 2.3f, boxLen});
    far.paint.setColor(Color::white());
    // One box 2.46 wide serves both sides, since it shows 0.01 beyond the cargo box on either
    // side.
    addFarBox(far.paint, {0, 1.3f, boxMid}, {2.46f, 0.2f, boxLen - 0.2f});
    const LampBrightness& k = kTrafficLampBrightness;
    for (float side : {-1.f, 1.f})
        addFarLamp(far, cab.taillight, {k.tailOff, k.tailOn},
                   {side * 0.95f, 0.95f, boxRear - 0.05f}, 0.3f, 0.16f, -1);
    return finish("Lorry", mb, total, 2.44f, cab.roofHeight,
                  {.wheelRadius = 0.52f,
                   .track = 1.9f,
                   .frontAxle = cabZ - 0.1f,
                   .rearAxle = -L + 1.6f,
                   .maxSpeed = 11,
                   .mass = 6000});
}

}  // namespace

TrafficCarArt trafficCarArt(TrafficModel model) {
    // The builder draws the body into far by reference, and the wheels are added to it below. A
    // value outside the enum would match no case and leave a with its default dimensions, an empty
    // name and no body.
    TrafficCarArt a;
    FarCarParts far;
    switch (model) {
        case TrafficModel::Saloon:
            a = saloon(far);
            break;
        case TrafficModel::Hatchback:
            a = hatchback(far);
            break;
        case TrafficModel::Van:
            a = van(far);
            break;
        case TrafficModel::Pickup:
            a = pickup(far);
            break;
        case TrafficModel::Lorry:
            a = lorry(far);
            break;
    }
    // Wheels come after the switch because their size and centres are read from a; they also have
    // to be in far before its parts are built.
    const float wheelWidth = a.wheelRadius * 0.7f;
    a.wheel = wheelMesh(a.wheelRadius, wheelWidth);
    addFarWheels(far, a.wheelRadius, wheelWidth, a.wheelCentres());
    a.farPaint = far.paint.build(std::string(a.name) + "FarPaint");
    a.farTrim = far.trim.build(std::string(a.name) + "FarTrim");
    a.farLamps = far.lamps.build(std::string(a.name) + "FarLamps");
    return a;
}

std::array<Vector3, 4> TrafficCarArt::wheelCentres() const {
    // A height of wheelRadius puts the bottom of each wheel on the ground at y 0; half the track
    // goes to either side, so the saloon's wheels are at x -0.76 and 0.76.
    const float x = track * 0.5f;
    return {Vector3{-x, wheelRadius, frontAxle},
            {x, wheelRadius, frontAxle},
            {-x, wheelRadius, rearAxle},
            {x, wheelRadius, rearAxle}};
}

// The strings repeat the names the builders pass to finish, so a renamed model has to change in
// both places. Values outside the enum fall through to "Saloon".
const char* trafficModelName(TrafficModel m) {
    switch (m) {
        case TrafficModel::Saloon:
            return "Saloon";
        case TrafficModel::Hatchback:
            return "Hatchback";
        case TrafficModel::Van:
            return "Van";
        case TrafficModel::Pickup:
            return "Pickup";
        case TrafficModel::Lorry:
            return "Lorry";
    }
    return "Saloon";
}

std::string trafficTemplatePath(TrafficModel m) {
    return std::string("traffic/") + trafficModelName(m);
}

std::vector<std::string> trafficCarTemplates() {
    // Three saloons, two hatchbacks and one each of the rest, spread out so that the first four
    // entries already hold three models. The repeats stay in the returned list, so callers must
    // expect the same path more than once.
    constexpr TrafficModel kPoolOrder[] = {
        TrafficModel::Saloon, TrafficModel::Hatchback, TrafficModel::Van,   TrafficModel::Saloon,
        TrafficModel::Pickup, TrafficModel::Hatchback, TrafficModel::Lorry, TrafficModel::Saloon,
    };
    std::vector<std::string> out;
    for (TrafficModel m : kPoolOrder)
        out.push_back(trafficTemplatePath(m));
    return out;
}

}  // namespace content::art
