/*
 * Counts one cycle down and, while time is left, repaints the lamps and pedestrian figures on each
 * frame for the stage the remaining time falls in. Nothing here switches the objects on or off;
 * lit and dark are only different main textures on their renderers. start() has to run first,
 * because update() measures its stages against the length saved there while changeInterval itself
 * runs down.
 */
#include "game/ai/trafficLights.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

void trafficLights::start() {
    changeInterval2 = changeInterval;
}

void trafficLights::update() {
    const float T = changeInterval2;
    changeInterval -= hv::Time::deltaTime();
    const float t = changeInterval;
    // With T = 20 the stages end at 13, 10, 3 and 0 seconds left, so a remaining time of 12 picks
    // phase11().
    if (t > 0.65f * T && t <= T)
        phase1();
    else if (t > 0.5f * T && t <= 0.65f * T)
        phase11();
    else if (t > 0.15f * T && t <= 0.5f * T)
        phase2();
    else if (t > 0 && t <= 0.15f * T)
        phase22();
    // On the frame that reaches zero no stage matches, so the lamps keep their last look; the
    // overshoot is dropped and the next cycle starts from the full length.
    if (t <= 0) changeInterval = T;
}

void trafficLights::phase1() {
    lamp(traffic1RED, true);
    lamp(traffic1REDs, true);
    lamp(traffic1YELLOW, false);
    lamp(traffic1GREEN, false);
    lamp(traffic1GREENs, false);
    lamp(traffic2RED, false);
    lamp(traffic2REDs, false);
    lamp(traffic2YELLOW, false);
    lamp(traffic2GREEN, true);
    lamp(traffic2GREENs, true);
    figure(traffic1DUDE, true);
    figure(traffic2DUDE, false);
}

// Both figures and traffic1YELLOW are not touched here and stay as phase1() painted them.
void trafficLights::phase11() {
    lamp(traffic1RED, true);
    lamp(traffic1REDs, false);
    lamp(traffic1GREEN, false);
    lamp(traffic2YELLOW, true);
    lamp(traffic2GREEN, false);
    lamp(traffic2GREENs, false);
}

void trafficLights::phase2() {
    lamp(traffic1RED, false);
    lamp(traffic1REDs, false);
    lamp(traffic1YELLOW, false);
    lamp(traffic1GREEN, true);
    lamp(traffic1GREENs, true);
    lamp(traffic2RED, true);
    lamp(traffic2REDs, true);
    lamp(traffic2YELLOW, false);
    lamp(traffic2GREEN, false);
    lamp(traffic2GREENs, false);
    figure(traffic1DUDE, false);
    figure(traffic2DUDE, true);
}

void trafficLights::phase22() {
    lamp(traffic1YELLOW, true);
    lamp(traffic1GREEN, false);
    lamp(traffic1GREENs, false);
    lamp(traffic2RED, true);
    lamp(traffic2REDs, false);
    lamp(traffic2GREEN, false);
}

void trafficLights::lamp(const hv::Ref<hv::GameObject>& obj, bool lit) {
    setTexture(obj, lit ? lightsTexture : darkTexture);
}

void trafficLights::figure(const hv::Ref<hv::GameObject>& obj, bool walking) {
    setTexture(obj, walking ? greenDudeTex : redDudeTex);
}

void trafficLights::setTexture(const hv::Ref<hv::GameObject>& obj,
                               const std::shared_ptr<hv::Texture>& tex) {
    hv::GameObject* g = obj.get();
    if (!g) return;
    hv::Renderer* r = g->getComponent<hv::Renderer>();
    if (!r || r->materialCount() == 0) return;
    // Only a change makes the renderer's own copy and bumps its version.
    if (auto shared = r->sharedMaterial(); shared && shared->mainTexture() == tex) return;
    if (auto m = r->material()) m->setMainTexture(tex);
}

}  // namespace game
