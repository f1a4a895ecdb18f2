/*
 * Registers a builder function for the template of each catalogue mission, together with the star
 * pickup effect and the sounds the missions share. Control runs in one pass: effects and sounds,
 * then the registrars of missions with their own content, then a loop that gives every path still
 * free a bare holder. The registrars must stay ahead of the loop, because the loop decides by
 * whether a path is already taken.
 */
#include "content/missions/MissionTemplates.h"

#include "content/art/RadarSounds.h"
#include "content/missions/AiCarMissions.h"
#include "content/missions/AnimalMissions.h"
#include "content/missions/FirstMissions.h"
#include "content/missions/HeliMissions.h"
#include "content/missions/MissionSetup.h"
#include "content/missions/ObstacleMissions.h"
#include "content/missions/RadarMissions.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Api.h"
#include "engine/render/ParticleEmitter.h"

namespace content {

std::string missionTemplatePath(int id) {
    return "mission/M" + std::to_string(id) + "-prefab";
}

namespace {
// A puff of coloured bits where a bonus star was collected; gone after a second and a half.
hv::GameObject* balloonExplode() {
    hv::GameObject* obj = hv::createObject("BalloonExplode");
    auto* e = obj->addComponent<hv::ParticleEmitter>();
    e->emissionRate = 120;
    // At 120 particles a second the limit of 36 is reached after about 0.3 s, so the effect opens
    // as a burst instead of a steady stream.
    e->maxParticles = 36;
    e->lifetime = 0.9f;
    e->lifetimeVariation = 0.3f;
    e->startSize = 0.5f;
    e->endSize = 0.15f;
    e->startColor = {1.0f, 0.3f, 0.35f, 1};
    e->endColor = {1.0f, 0.9f, 0.2f, 0};
    e->randomVelocity = {5, 5, 5};
    e->gravity = 4;
    // The delayed destroy is set while building, so the code that spawns the puff has nothing to
    // remove.
    hv::destroy(obj, 1.5f);
    return obj;
}

void registerMissionEffects(hv::Resources& res) {
    res.registerTemplate(kBalloonExplode, balloonExplode);
    auto missionStart = [] {
        return hv::ClipSynth::sweep("mission-start", hv::Waveform::Triangle, 440, 1320, 0.45f,
                                    {0.01f, 0.1f, 0.7f, 0.15f});
    };
    auto starPickup = [] {
        return hv::ClipSynth::melody("star-pickup", hv::Waveform::Sine,
                                     {{1046.5f, 0.08f}, {1318.5f, 0.08f}, {1568, 0.16f}});
    };
    res.registerMissing({{kMissionStartSound, missionStart},
                         {kRadarShutterSound, art::shutterClip},
                         {kStarPickupSound, starPickup}},
                        hv::AssetMaking::AnyThread);  // synthesised from numbers alone
}
}  // namespace

void registerMissionTemplates(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    registerMissionEffects(res);
    // The missions with content of their own; the loop below leaves their paths alone.
    missions::registerFirstMissions(engine);
    missions::registerObstacleMissions(engine);
    missions::registerAnimalMissions(engine);
    missions::registerAiCarMissions(engine);
    missions::registerRadarMissions(engine);
    missions::registerHeliMissions(engine);
    for (int id = 1; id <= kMissionTemplates; ++id) {
        const std::string path = missionTemplatePath(id);
        // Missions 18 and 23, for example, were claimed by registerObstacleMissions above; without
        // this check they would be registered again with an empty holder.
        if (res.hasTemplate(path)) continue;
        // `id` is captured by value because the function is called after this pass of the loop has
        // ended.
        res.registerTemplate(path, [id] {
            hv::GameObject* root = hv::createObject("M" + std::to_string(id) + "-prefab");
            hv::createObject("Mission", &root->transform());
            return root;
        });
    }
}

}  // namespace content
