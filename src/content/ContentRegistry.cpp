#include "content/ContentRegistry.h"

#include "content/scenes/DemoScene.h"
#include "content/services/ServiceTemplates.h"

namespace content {

void installSystems(hv::Engine& /*engine*/) {}

void registerAll(hv::Engine& engine) {
    registerDemoScene(engine);
    registerServiceTemplates(engine);
}

std::string defaultScene(hv::Engine& engine) {
    for (const char* name : {"Menu", "FreeFlight", "TestGround"})
        if (engine.scenes().hasScene(name)) return name;
    return "Demo";
}

std::vector<ReportSection> reportSections() {
    return {};
}

bool applyOption(hv::Engine& /*engine*/, const std::string& key, const std::string& /*value*/,
                 std::string& error) {
    error = "option --" + key + " is not available in this build";
    return false;
}

void beforeFrame(hv::Engine& /*engine*/) {}

}  // namespace content
