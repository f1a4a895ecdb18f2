#pragma once

#include <string>

namespace ads {

/// The privacy notice of the game, shown by the service's privacy-policy page. The game
/// collects nothing; the notice says so and lists what stays on the device.
const std::string& privacyPolicyText();

}  // namespace ads
