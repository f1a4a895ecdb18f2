#pragma once

#include <memory>

#include "content/art/CarModel.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace content::art {

/// The computer-driven cars of the missions, by role.
enum class AiCarKind {
    Racer,      ///< a race rival: low, wide, rear wing and a number roundel
    Gangster,   ///< a dark saloon with a chrome grille and tinted glass
    Limousine,  ///< the president's long black car, two flags on the front wings
    Civilian,   ///< an ordinary hatchback meeting the player on the road
    // The speeding cars of the radar missions (SpeederModels.h).
    SportsSaloon,
    Pickup,
    HotHatch,
};

/// The colours one car of a kind wears.
struct AiCarLook {
    AiCarKind kind = AiCarKind::Civilian;
    hv::Color paint{0.6f, 0.6f, 0.62f, 1};
    hv::Color stripe{0.85f, 0.85f, 0.85f, 1};  ///< racer livery band, saloon chrome line
    hv::Color accent{0.1f, 0.1f, 0.1f, 1};     ///< racer roundel and wing, saloon trim
};

/// The three racing teams' liveries (0, 1, 2; other values wrap).
AiCarLook racerLook(int team);
/// One of the gangsters' dark saloons (any index; they differ in shade).
AiCarLook gangsterLook(int index);
/// The president's limousine.
AiCarLook limousineLook();
/// An ordinary car of the road, its colour from a small set by index.
AiCarLook civilianLook(int index);

/// The body proportions of a kind, with the look's stripe colours (for carBodyMesh).
CarShape aiCarShape(const AiCarLook& look);

/// What a kind carries beyond the body, as one mesh of vertex colours: the racer's wing,
/// roundels and splitter, the saloon's chrome grille and mirrors, the limousine's flag poles,
/// flags and middle pillar, the hatchback's roof rails. Same frame as carBodyMesh.
std::shared_ptr<hv::Mesh> aiCarExtrasMesh(const AiCarLook& look, const CarShape& shape);

/// The two brake lamps over the tail lights, for a material that lights up when braking.
std::shared_ptr<hv::Mesh> brakeLampMesh(const CarShape& shape);

}  // namespace content::art
