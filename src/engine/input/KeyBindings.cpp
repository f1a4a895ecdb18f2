/*
 * Holds a table of key slots per action, answers which action a key serves, and turns the table
 * into text and back. Lookups scan the table itself, so there is no reverse index to keep in step
 * with it. Edits come one slot at a time or as a list of texts, and both keep a key from sitting
 * in two places: the first swaps, the second rejects repeats and strips taken keys from the
 * actions not listed.
 */
#include "engine/input/KeyBindings.h"

namespace hv {

namespace {
// Indexed by the value of Action, so the order must follow the enum.
constexpr std::array<std::string_view, KeyBindings::kActions> kActionNames = {
    "steer-left", "steer-right", "throttle",   "reverse", "beacon",
    "back",       "map",         "screenshot", "horn"};

size_t at(Action a) {
    return static_cast<size_t>(a);
}
bool validSlot(int slot) {
    return slot >= 0 && slot < KeyBindings::kSlots;
}
}  // namespace

KeyBindings::KeyBindings() {
    keys_[at(Action::SteerLeft)] = {Key::Left, Key::A};
    keys_[at(Action::SteerRight)] = {Key::Right, Key::D};
    keys_[at(Action::Throttle)] = {Key::Up, Key::W};
    keys_[at(Action::Reverse)] = {Key::Down, Key::S};
    keys_[at(Action::Beacon)] = {Key::Space, Key::None};
    keys_[at(Action::Back)] = {Key::Escape, Key::None};
    keys_[at(Action::Map)] = {Key::M, Key::None};
    keys_[at(Action::Screenshot)] = {Key::F12, Key::None};
    keys_[at(Action::Horn)] = {Key::H, Key::None};
}

Key KeyBindings::key(Action a, int slot) const {
    if (a >= Action::Count || !validSlot(slot)) return Key::None;
    return keys_[at(a)][static_cast<size_t>(slot)];
}

bool KeyBindings::bound(Action a, Key k) const {
    if (k == Key::None || a >= Action::Count) return false;
    for (Key held : keys_[at(a)])
        if (held == k) return true;
    return false;
}

std::optional<Action> KeyBindings::actionOf(Key k) const {
    for (int a = 0; a < kActions; ++a)
        if (bound(static_cast<Action>(a), k)) return static_cast<Action>(a);
    return std::nullopt;
}

KeyBindings::Change KeyBindings::bind(Action a, int slot, Key k) {
    Change change;
    if (a >= Action::Count || !validSlot(slot) || k >= Key::Count) return change;
    change.accepted = true;
    Key& target = keys_[at(a)][static_cast<size_t>(slot)];
    // Clearing a slot skips the search, because any number of slots may hold Key::None.
    if (k != Key::None) {
        for (int other = 0; other < kActions; ++other)
            for (int s = 0; s < kSlots; ++s) {
                Key& held = keys_[static_cast<size_t>(other)][static_cast<size_t>(s)];
                // Skipping the target itself means that rebinding a slot to the key it already
                // holds is accepted with no swap reported.
                if (held != k || &held == &target) continue;
                // Must run before the target is overwritten below. From the defaults, binding W to
                // SteerLeft slot 0 moves Left into Throttle slot 1, and Throttle keeps Up.
                held = target;
                if (static_cast<Action>(other) != a)
                    change.swappedWith = static_cast<Action>(other);
                else
                    change.swappedWith = a;
                change.swappedSlot = s;
            }
    }
    target = k;
    return change;
}

std::string_view KeyBindings::actionName(Action a) {
    return a < Action::Count ? kActionNames[at(a)] : "";
}

std::optional<Action> KeyBindings::actionFromName(std::string_view name) {
    for (size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::string KeyBindings::keysText(Action a) const {
    std::string text;
    for (int s = 0; s < kSlots; ++s) {
        Key k = key(a, s);
        // Slot positions are not kept in the text: an action with an empty first slot and W in the
        // second gives "W", which setKeysTexts reads back into the first slot.
        if (k == Key::None) continue;
        if (!text.empty()) text += ',';
        text += keyName(k);
    }
    return text;
}

bool KeyBindings::setKeysTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Edits go to a copy, so a bad entry halfway through the list leaves the current bindings
    // untouched.
    KeyBindings next = *this;
    std::array<bool, kActions> named{};
    // Shared by all entries, so a key repeated under two different actions fails just like one
    // repeated within a single text.
    std::array<bool, static_cast<size_t>(Key::Count)> taken{};
    for (const auto& [actionText, keysText] : entries) {
        const std::optional<Action> a = actionFromName(actionText);
        if (!a || named[at(*a)]) return false;
        named[at(*a)] = true;
        // Starts as Key::None in both slots, so an action listed with an empty text loses its
        // keys.
        std::array<Key, kSlots> wanted{};
        int n = 0;
        std::string_view text = keysText;
        while (!text.empty()) {
            const size_t comma = text.find(',');
            const std::string_view name = text.substr(0, comma);
            text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
            // Empty pieces use up no slot: ",W" puts W in the first one.
            if (name.empty()) continue;
            const std::optional<Key> k = keyFromName(name);
            // keyFromName never yields Key::None, so its flag in taken stays false and the empty
            // slots checked below are left alone.
            if (!k || n >= kSlots || taken[static_cast<size_t>(*k)]) return false;
            taken[static_cast<size_t>(*k)] = true;
            wanted[static_cast<size_t>(n++)] = *k;
        }
        next.keys_[at(*a)] = wanted;
    }
    // The actions left out keep their keys unless a named action took one.
    for (int a = 0; a < kActions; ++a) {
        // Listed actions must be skipped, since their own new keys are marked as taken and would
        // be cleared.
        if (named[static_cast<size_t>(a)]) continue;
        for (Key& k : next.keys_[static_cast<size_t>(a)])
            if (taken[static_cast<size_t>(k)]) k = Key::None;
    }
    *this = next;
    return true;
}

}  // namespace hv
