#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks one ring of a Beacon's column.
class BeaconRing : public hv::Component {};

}  // namespace game
