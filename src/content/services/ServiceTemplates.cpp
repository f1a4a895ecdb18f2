/*
 * Hands the engine's resources a builder for each of three shared service objects. All three
 * builders go through makeService, which puts DontDestroy on the object before anything else, and
 * the click button then gains a sound source on the Ui bus whose clip is synthesised rather than
 * named by path.
 */
#include "content/services/ServiceTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Api.h"
#include "game/flow/StartUp.h"

namespace content {

namespace {
hv::GameObject* makeService(const char* name) {
    hv::GameObject* obj = hv::createObject(name);
    obj->addComponent<game::DontDestroy>();
    return obj;
}
}  // namespace

void registerServiceTemplates(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerTemplate("ClicButton", [] {
        hv::GameObject* obj = makeService("ClicButton");
        hv::addAudioSource(*obj, {.bus = hv::AudioBus::Ui})->setClip(hv::ClipSynth::click());
        return obj;
    });
    res.registerTemplate("IASController", [] { return makeService("IASController"); });
    res.registerTemplate("GoogleAnalytics", [] { return makeService("GoogleAnalytics"); });
}

}  // namespace content
