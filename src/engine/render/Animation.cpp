/*
 * Blends keyframed clips onto the transforms of a game object and its children. Each clip has a
 * state holding its time, weight and fade, and play, crossFade and stop only edit these states.
 * advance then moves times and weights on, calls sample to mix the enabled states into one pose,
 * and afterwards stops the clips that have run out. sample gathers weighted sums per transform
 * path in bindings_, which also remember the object found for each path.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace hv {

namespace {

// Clears time too, so the next play starts from the beginning. speed, wrapMode and fadeTarget keep
// their values.
void stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate = 0;
    s.stopWhenFaded = false;
}

// The clip time a state shows, after its wrap mode.
float wrappedTime(float time, float len, WrapMode w) {
    if (len <= 0) return 0;
    switch (w) {
        case WrapMode::Loop:
            return mathf::repeat(time, len);
        case WrapMode::PingPong:
            return mathf::pingPong(time, len);
        default:
            return mathf::clamp(time, 0.f, len);
    }
}

}  // namespace

// Uses the unwrapped time, so it can pass 1: time 3 in a clip of length 2 gives 1.5.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.f;
}

void Animation::addClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    // A name already in use keeps its state and only swaps the clip, so time, weight and fade
    // carry on with the new one.
    if (AnimationState* s = state(name)) {
        s->clip = std::move(c);
        return;
    }
    // Held by pointer so that an AnimationState* handed out by state() stays valid when states_
    // grows. removeClip does end its life.
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = std::move(c);
    states_.push_back(std::move(s));
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::play() {
    if (!clip) return false;
    if (!state(clip->name)) addClip(clip);
    // Searches by clip, not by name, because the clip may be registered under another name. False
    // results when the clip's name is already taken by a state with a different clip.
    for (auto& s : states_)
        if (s->clip == clip) return play(s->name);
    return false;
}

AnimationState* Animation::requested(std::string_view name) {
    if (AnimationState* s = state(name)) return s;
    // Each missing name is logged once per component, so a script asking every frame does not
    // flood the log.
    if (std::find(missingLogged_.begin(), missingLogged_.end(), name) == missingLogged_.end()) {
        missingLogged_.emplace_back(name);
        Log::info("animation of '" + gameObject().name + "': no clip '" + std::string(name) +
                  "', the current clip goes on");
    }
    return nullptr;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = requested(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target) stopState(*s);
    // A clip already playing goes on from where it is; only a stopped one starts at 0. Either way
    // its weight jumps to 1 and any fade is dropped.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = 1;
    target->fadeRate = 0;
    target->stopWhenFaded = false;
    return true;
}

// The rate is weight per second: 0.25 seconds gives 4, so a step of 0.05 seconds moves a weight by
// 0.2. Zero or negative times cut over at once through play, which also avoids the division by
// zero.
bool Animation::crossFade(std::string_view name, float fadeSeconds) {
    if (fadeSeconds <= 0) return play(name);
    AnimationState* target = requested(name);
    if (!target) return false;
    const float rate = 1.f / fadeSeconds;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->fadeTarget = 0;
        s->fadeRate = rate;
        s->stopWhenFaded = true;
    }
    // A target still enabled, perhaps fading out, turns round from its present weight and time, so
    // the pose does not jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
    }
    target->fadeTarget = 1;
    target->fadeRate = rate;
    target->stopWhenFaded = false;
    return true;
}

void Animation::stop() {
    for (auto& s : states_)
        stopState(*s);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

// The most specific setting wins: the state's, then the clip's, then the component's, and Once if
// all three are Default.
WrapMode Animation::resolvedWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return WrapMode::Once;
}

void Animation::advance(float dt) {
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.fadeRate > 0) {
            s.weight = mathf::moveTowards(s.weight, s.fadeTarget, s.fadeRate * dt);
            // The exact comparison relies on moveTowards landing on the target instead of passing
            // it.
            if (s.weight == s.fadeTarget) {
                s.fadeRate = 0;
                if (s.stopWhenFaded && s.weight <= 0) stopState(s);
            }
        }
    }
    sample();
    // A clip that plays once shows its last pose in the frame it ends, then stops.
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled || resolvedWrap(s) != WrapMode::Once) continue;
        const float len = s.length();
        // Backward playback ends at 0 instead of at the clip's length. Transforms keep the pose
        // just sampled, because sample writes nothing for paths without weight.
        if ((s.speed >= 0 && s.time >= len) || (s.speed < 0 && s.time <= 0)) stopState(s);
    }
}

Animation::Binding& Animation::binding(const std::string& path) {
    for (Binding& b : bindings_)
        if (b.path == path) return b;
    bindings_.push_back({});
    bindings_.back().path = path;
    return bindings_.back();
}

// Only a successful lookup is remembered. A path not found is tried again at the next sample, so a
// child added later is picked up. The empty path means this object itself.
Transform* Animation::resolve(Binding& b) {
    if (GameObject* g = b.target.get()) return &g->transform();
    Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
    if (t) b.target = &t->gameObject();
    return t;
}

void Animation::sample() {
    for (Binding& b : bindings_) {
        b.position = b.scale = {};
        // All zeros, not the identity, so that no extra rotation enters the sum. The first dot
        // product is then 0 and the first rotation keeps its sign.
        b.rotation = {0, 0, 0, 0};
        b.wPos = b.wRot = b.wScale = 0;
    }
    for (auto& sp : states_) {
        const AnimationState& s = *sp;
        if (!s.enabled || s.weight <= 0 || !s.clip) continue;
        const float t = wrappedTime(s.time, s.length(), resolvedWrap(s));
        const float w = s.weight;
        for (const TransformTrack& track : s.clip->tracks()) {
            Binding& b = binding(track.path);
            // Weights are summed per channel, so a clip without position keys does not pull the
            // position towards zero.
            if (!track.position.empty()) {
                b.position += track.samplePosition(t) * w;
                b.wPos += w;
            }
            if (!track.scale.empty()) {
                b.scale += track.sampleScale(t) * w;
                b.wScale += w;
            }
            if (!track.rotation.empty()) {
                Quaternion q = track.sampleRotation(t);
                // q and -q are the same rotation: add the one on the accumulated side.
                if (Quaternion::dot(b.rotation, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                b.rotation = {b.rotation.x + q.x * w, b.rotation.y + q.y * w,
                              b.rotation.z + q.z * w, b.rotation.w + q.w * w};
                b.wRot += w;
            }
        }
    }
    for (Binding& b : bindings_) {
        if (b.wPos <= 0 && b.wRot <= 0 && b.wScale <= 0) continue;
        Transform* t = resolve(b);
        if (!t) continue;
        // Dividing by the summed weight makes an average even when weights do not add up to 1: x 3
        // at weight 1 and x 6 at weight 0.5 give 6 / 1.5 = 4. Rotation needs no division, since
        // normalizing removes the scale.
        if (b.wPos > 0) t->setLocalPosition(b.position / b.wPos);
        if (b.wScale > 0) t->setLocalScale(b.scale / b.wScale);
        if (b.wRot > 0) t->setLocalRotation(b.rotation.normalized());
    }
}

void Animation::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
    // onDisable leaves the states as they are, so a component enabled again resumes its clips; the
    // automatic start applies only when none is playing.
    if (playAutomatically && clip && !isPlaying()) play();
}

void Animation::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
