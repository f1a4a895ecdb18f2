#pragma once

#include "content/art/AiCarModels.h"
#include "content/art/ShapeKit.h"

namespace content::art {

/// The speeding cars of the radar missions.
enum class SpeederKind {
    SportsSaloon,  ///< low and wide, a boot spoiler, twin stripes over bonnet and roof
    Pickup,        ///< a cab and an open load bed with a roll bar, on big wheels
    Hatchback,     ///< a hot hatch: short and tall, roof spoiler, bonnet scoop, bold stripe
};

/// The look of a speeder kind (its AiCarKind and colours).
AiCarLook speederLook(SpeederKind kind);

/// Whether `kind` is one of the speeders' kinds.
bool isSpeeder(AiCarKind kind);

/// The proportions of a speeder look, over `s` (which carries the look's stripe colours).
void speederShape(const AiCarLook& look, CarShape& s);

/// What a speeder carries beyond its body, in the body's frame: spoilers, stripes, the
/// pickup's bed, roll bar and tailgate, the hatch's scoop, and twin exhausts on every one.
void speederExtras(ShapeKit& k, const AiCarLook& look, const CarShape& s);

}  // namespace content::art
