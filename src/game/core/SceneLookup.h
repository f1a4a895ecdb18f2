#pragma once

#include <string_view>

namespace hv {
class GameObject;
}

namespace game {

/// The active object named `name`, else the first live object of that name even if it is
/// inactive (a dialog box that its canvas hid before the caller looked), else nullptr. Only for
/// use inside the call that needs it.
hv::GameObject* findObjectAnywhere(std::string_view name);

/// Whether the advertising service lets missions be offered (its switch 302). A build without
/// the service keeps them on, as the stand-in's defaults do.
bool missionsSwitchedOn();

}  // namespace game
