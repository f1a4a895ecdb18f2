// Key bindings: defaults, swaps instead of shared keys, the settings-file form, and the input
// model following remapped keys.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

namespace hv {
namespace {

// keysText lists an action's keys in slot order, joined by commas, and leaves empty slots out.
TEST(KeyBindings, DefaultsDriveWithArrowsAndWasd) {
    KeyBindings b;
    EXPECT_EQ(b.keysText(Action::Throttle), "Up,W");
    EXPECT_EQ(b.keysText(Action::SteerLeft), "Left,A");
    EXPECT_EQ(b.keysText(Action::Beacon), "Space");
    EXPECT_EQ(b.keysText(Action::Back), "Escape");
    EXPECT_EQ(b.actionOf(Key::D), Action::SteerRight);
    // A key that no action uses gives an empty optional.
    EXPECT_FALSE(b.actionOf(Key::Q).has_value());
}

// When bind takes a key that is in use, the key it replaces moves to the place the new one came
// from. Binding S to throttle slot 0 pushes out Up, which lands in reverse's second slot: "Down,S"
// becomes "Down,Up".
TEST(KeyBindings, AKeyTakenFromAnotherPlaceSwapsInsteadOfBeingShared) {
    struct Case {
        const char* what;
        Action action;
        int slot;
        Key key;
        // Empty when the key was free or the slot was cleared. It names the action itself when the
        // key came from that action's other slot.
        std::optional<Action> swappedWith;
        const char* actionKeys;  // after the bind
        Action other;
        const char* otherKeys;
    };
    const Case cases[] = {
        {"a free key", Action::Throttle, 1, Key::I, std::nullopt, "Up,I", Action::Reverse,
         "Down,S"},
        {"another action's key", Action::Throttle, 0, Key::S, Action::Reverse, "S,W",
         Action::Reverse, "Down,Up"},
        {"the action's other slot", Action::Throttle, 0, Key::W, Action::Throttle, "W,Up",
         Action::Reverse, "Down,S"},
        {"clearing a slot", Action::Beacon, 0, Key::None, std::nullopt, "", Action::Back, "Escape"},
        {"the back key onto the map", Action::Map, 0, Key::Escape, Action::Back, "Escape",
         Action::Back, "M"},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, since the expected texts assume that no earlier bind took
        // place.
        KeyBindings b;
        const KeyBindings::Change change = b.bind(c.action, c.slot, c.key);
        EXPECT_TRUE(change.accepted) << c.what;
        EXPECT_EQ(change.swappedWith, c.swappedWith) << c.what;
        EXPECT_EQ(b.keysText(c.action), c.actionKeys) << c.what;
        EXPECT_EQ(b.keysText(c.other), c.otherKeys) << c.what;
        // Never one key in two places.
        for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
            int places = 0;
            for (int a = 0; a < KeyBindings::kActions; ++a)
                places += b.bound(static_cast<Action>(a), static_cast<Key>(k));
            EXPECT_LE(places, 1) << c.what << ": " << keyName(static_cast<Key>(k));
        }
    }
}

// Slots run from 0 to 1, and Action::Count is a limit, not an action. A refused bind leaves the
// keys as they were.
TEST(KeyBindings, BadSlotsAreRefused) {
    KeyBindings b;
    EXPECT_FALSE(b.bind(Action::Throttle, 2, Key::I).accepted);
    EXPECT_FALSE(b.bind(Action::Count, 0, Key::I).accepted);
    EXPECT_EQ(b.keysText(Action::Throttle), "Up,W");
}

// setKeysTexts takes its entries as one change: keys are checked for clashes among the named
// actions, and the whole list is applied or none of it.
TEST(KeyBindings, TextsFromTheSettingsFile) {
    KeyBindings b;
    // Throttle and reverse swapped in one go: neither line may clash with the other's old keys.
    ASSERT_TRUE(b.setKeysTexts({{"throttle", "Down,S"}, {"reverse", "Up,W"}}));
    EXPECT_EQ(b.keysText(Action::Throttle), "Down,S");
    EXPECT_EQ(b.keysText(Action::Reverse), "Up,W");
    // An action left out loses only the key a named one took.
    ASSERT_TRUE(b.setKeysTexts({{"beacon", "Space,M"}}));
    // Unlike bind, this does not swap: beacon takes M, and map, which had only that key, is left
    // with none.
    EXPECT_EQ(b.keysText(Action::Map), "");
    EXPECT_EQ(b.keysText(Action::Beacon), "Space,M");

    // A copy to compare with after every rejected list.
    const KeyBindings before = b;
    // In order: an unknown key, an unknown action, three keys for two slots, one key for two
    // actions, and one action named twice.
    const std::vector<std::vector<std::pair<std::string, std::string>>> bad = {
        {{"throttle", "Nope"}},
        {{"warp", "Q"}},
        {{"throttle", "Q,E,R"}},
        {{"throttle", "Q"}, {"reverse", "Q"}},
        {{"throttle", "Q"}, {"throttle", "E"}},
    };
    for (const auto& entries : bad) {
        EXPECT_FALSE(b.setKeysTexts(entries)) << entries.front().first;
        // Looks at every action, because in the last two lists the first entry is valid by itself
        // and must still not be applied.
        for (int a = 0; a < KeyBindings::kActions; ++a)
            EXPECT_EQ(b.keysText(static_cast<Action>(a)), before.keysText(static_cast<Action>(a)));
    }
}

TEST(KeyBindings, TheInputFollowsRemappedKeys) {
    Input in;
    // Only slot 0 changes, so Up is freed while W remains in slot 1.
    in.bindings().bind(Action::Throttle, 0, Key::I);
    in.bindings().bind(Action::Back, 0, Key::P);
    // Sets the key and runs a frame, so each call is one step in time and a down edge can be read
    // right after it.
    auto press = [&](Key k, bool down) {
        in.raw().keys[static_cast<size_t>(k)] = down;
        in.beginFrame(0.1f);
    };
    press(Key::I, true);
    // One frame moves the smoothed axis only part of the way, so its sign is checked here and the
    // full value on the raw axis.
    EXPECT_GT(in.getAxis("Vertical"), 0);
    EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
    EXPECT_TRUE(in.getActionDown(Action::Throttle));
    press(Key::I, false);
    press(Key::Up, true);
    EXPECT_EQ(in.getAxisRaw("Vertical"), 0) << "Up no longer throttles";
    press(Key::Up, false);

    // The game reads the back action as Escape.
    press(Key::P, true);
    // Asking for Key::Escape asks for the back action, whichever key is bound to it. P answers
    // here, and below the physical Escape key does not.
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getButtonDown("Cancel"));
    press(Key::P, false);
    press(Key::Escape, true);
    EXPECT_FALSE(in.getKey(Key::Escape)) << "Escape is free now";
}

// At most one rumble request is pending. A stronger one counts over a weaker one, and takeRumble
// hands it over and empties the place.
TEST(Rumble, RequestsAreClampedKeptStrongestAndSilentWhenOff) {
    Input in;
    in.rumble(1.7f, 0.3f);
    in.rumble(0.2f, 1.0f);  // weaker, same frame: dropped
    std::optional<Input::Rumble> r = in.takeRumble();
    ASSERT_TRUE(r.has_value());
    // 1.7 is cut to 1. The duration stays 0.3 because the weaker request is dropped whole, and its
    // longer time is not merged in.
    EXPECT_FLOAT_EQ(r->strength, 1.0f);
    EXPECT_FLOAT_EQ(r->seconds, 0.3f);
    EXPECT_FALSE(in.takeRumble().has_value()) << "taken once";

    // No strength or no duration means no request at all, so the reader never gets an empty one.
    in.rumble(0.f, 1.f);
    in.rumble(0.5f, 0.f);
    EXPECT_FALSE(in.takeRumble().has_value()) << "nothing to feel";
    in.setRumbleEnabled(false);
    in.rumble(0.8f, 0.5f);
    EXPECT_FALSE(in.takeRumble().has_value());
    // Of the five requests only the first was counted; the weaker, the empty and the switched-off
    // ones were not.
    EXPECT_EQ(in.lastRumble().count, 1);
}

}  // namespace
}  // namespace hv
