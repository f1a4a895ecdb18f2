#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"

namespace hv {

/// Playback state of one clip inside an Animation. Reach it through Animation::state(name) to
/// read or change its time, speed or wrap mode; the pointer stays valid while the clip is in
/// the Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;        ///< seconds into the clip (wrapped values are kept unwrapped)
    float speed = 1;       ///< time advance per second of game time; negative plays backwards
    float weight = 0;      ///< blend weight, 0..1
    bool enabled = false;  ///< playing
    WrapMode wrapMode = WrapMode::Default;  ///< Default: the clip's, then the Animation's

    /// Clip length in seconds.
    float length() const { return clip ? clip->length() : 0; }
    /// time / length (0 for an empty clip).
    float normalizedTime() const;
    /// Sets time as a fraction of the length.
    void setNormalizedTime(float t) { time = t * length(); }

    // Fade in progress: weight moves toward fadeTarget by fadeRate per second.
    float fadeTarget = 0;
    float fadeRate = 0;
    bool stopWhenFaded = false;
};

/// Plays keyframed clips by name on the object and its children: play() switches at once,
/// crossFade() blends over a given time. Every frame (RenderSystem::beginGUI, after LateUpdate
/// and before drawing) enabled states advance by speed × scaled frame time, weights fade, and
/// the blended pose (weights normalised to sum 1) is written into the local position, rotation
/// and scale of each animated transform; properties no playing clip animates are left alone.
class Animation : public Component {
public:
    /// Clip played on enable when playAutomatically is set; also the one play() plays.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    /// Wrap mode for states and clips that say Default (Default here means Once).
    WrapMode wrapMode = WrapMode::Default;

    /// Adds `c` under `name` (its own name when empty), replacing a clip of that name.
    void addClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    /// Removes the clip and its state (pointers to that state dangle).
    void removeClip(std::string_view name);
    /// Number of clips added.
    int clipCount() const { return static_cast<int>(states_.size()); }
    /// The state of a clip, or nullptr for an unknown name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }

    /// Plays the default clip (added under its name if needed); false without one.
    bool play();
    /// Plays `name` at full weight and stops every other clip at once. A clip already playing
    /// keeps its time; a stopped one starts from 0. An unknown name changes nothing, returns
    /// false and logs one line the first time this Animation is asked for it.
    bool play(std::string_view name);
    /// Fades `name` in to full weight over `fadeSeconds` and every other playing clip out; the
    /// faded-out clips stop when their weight reaches 0. A stopped clip starts from 0.
    /// fadeSeconds <= 0 acts like play(name). An unknown name is handled as by play(name).
    bool crossFade(std::string_view name, float fadeSeconds = 0.3f);
    /// Stops every clip (time rewound to 0, weight 0).
    void stop();
    /// Stops one clip.
    void stop(std::string_view name);
    /// Sets the time of `name` to 0.
    void rewind(std::string_view name);
    /// Any clip playing.
    bool isPlaying() const;
    /// The clip is playing (also while fading out).
    bool isPlaying(std::string_view name) const;

    /// Advances time and fades by `dt` seconds, then applies the pose (RenderSystem calls it).
    void advance(float dt);
    /// Applies the current pose without advancing.
    void sample();

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    struct Binding {
        std::string path;
        Ref<GameObject> target;
        Vector3 position, scale;
        Quaternion rotation;
        float wPos = 0, wRot = 0, wScale = 0;
    };
    WrapMode resolvedWrap(const AnimationState& s) const;
    Binding& binding(const std::string& path);
    Transform* resolve(Binding& b);
    /// The state of `name`, or nullptr after logging (once per name) that the clip is missing.
    AnimationState* requested(std::string_view name);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Binding> bindings_;
    std::vector<std::string> missingLogged_;
    int registrySlot_ = -1;
};

}  // namespace hv
