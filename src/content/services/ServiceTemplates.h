#pragma once

#include "engine/core/Engine.h"

namespace content {

/// The shared service objects every scene's start-up makes sure of: "ClicButton" (the click
/// sound of menus and dialogs), "IASController" and "GoogleAnalytics" (service holders of the
/// advertising stand-in). Each survives scene loads, so it exists once per process.
void registerServiceTemplates(hv::Engine& engine);

}  // namespace content
