#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace content {

/// Number of mission templates, one per catalogue mission.
inline constexpr int kMissionTemplates = 25;

/// The resource path of mission `id`'s template: "mission/M" + id + "-prefab".
std::string missionTemplatePath(int id);

/// Registers "mission/M1-prefab" … "mission/M25-prefab". A mission that has no content of its
/// own yet is a holder with an empty child "Mission" (where a mission's controller lives).
/// Paths already registered are left alone, so a mission's own content can come first.
/// Also registers the missions' effects and sounds (kBalloonExplode, kMissionStartSound,
/// kStarPickupSound, kRadarShutterSound).
void registerMissionTemplates(hv::Engine& engine);

}  // namespace content
