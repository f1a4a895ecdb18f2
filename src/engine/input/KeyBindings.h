#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Keys.h"

namespace hv {

/// What a player does with the keyboard; each action has up to two keys.
enum class Action : int {
    SteerLeft,
    SteerRight,
    Throttle,
    Reverse,  ///< reverse, or brake against the motion
    Beacon,   ///< the named button "Brake", which the game uses for the beacon and siren
    Back,     ///< pause, close a dialog, leave: the game reads it as Escape
    Map,
    Screenshot,
    Horn,
    Count
};

/// The keys of every action. A key serves one action at most: binding a key that another
/// action (or the other slot) holds swaps the two, so nothing is ever silently shared.
class KeyBindings {
public:
    static constexpr int kSlots = 2;
    static constexpr int kActions = static_cast<int>(Action::Count);

    /// Arrows and WASD steer and drive, Space the beacon, Escape back, M the map, F12 a picture,
    /// H the horn.
    KeyBindings();

    Key key(Action a, int slot) const;
    /// Whether `k` is one of `a`'s keys (never for Key::None).
    bool bound(Action a, Key k) const;
    /// The action `k` serves, if any.
    std::optional<Action> actionOf(Key k) const;

    /// What `bind` did.
    struct Change {
        bool accepted = false;
        /// Where the key came from when it was bound elsewhere; that place now holds this
        /// slot's old key (or nothing).
        std::optional<Action> swappedWith;
        int swappedSlot = 0;
    };
    /// Puts `k` in `a`'s `slot`; Key::None clears the slot. Refused for a bad slot or action.
    Change bind(Action a, int slot, Key k);
    /// Back to the defaults.
    void reset() { *this = KeyBindings(); }

    /// "throttle", "steer-left", ... (the names the settings file uses).
    static std::string_view actionName(Action a);
    static std::optional<Action> actionFromName(std::string_view name);
    /// "Up,W" / "Space" / "" for an action's keys.
    std::string keysText(Action a) const;
    /// Sets the keys of the named actions from keysText's form ("throttle" -> "Up,W"); the
    /// actions not named keep their keys, less any a named one takes. False, with the bindings
    /// unchanged, for an unknown action or key, more keys than slots, or a key named twice.
    bool setKeysTexts(const std::vector<std::pair<std::string, std::string>>& entries);

private:
    std::array<std::array<Key, kSlots>, kActions> keys_{};
};

}  // namespace hv
