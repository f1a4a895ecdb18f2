#pragma once

#include <string>
#include <vector>

#include "content/report/ReportSection.h"
#include "engine/core/Engine.h"

namespace content {

/// The format name of the game's preference store, the first word of every player's store
/// file. It never changes: the stores already written would stop loading.
inline constexpr const char* kPrefsFormat = "halvorine-prefs";

/// Adds the engine's modules (physics, GUI, audio, rendering model) to a fresh engine context.
/// Backends add their own subsystems after this.
void installSystems(hv::Engine& engine);

/// Registers every scene, template and asset of the game.
void registerAll(hv::Engine& engine);

/// The scene a run starts in when none is asked for.
std::string defaultScene(hv::Engine& engine);

std::vector<ReportSection> reportSections();

/// Options beyond the engine's own (--debug, --ads KEY=VALUE, --traffic N), shared by the
/// game and the headless runner. False with a one-line `error` when the value is not accepted.
bool applyOption(hv::Engine& engine, const std::string& key, const std::string& value,
                 std::string& error);

}  // namespace content
