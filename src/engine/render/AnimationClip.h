#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace hv {

/// What a clip does when its time passes the end.
enum class WrapMode {
    Default,       ///< use the clip's own wrap mode (a clip's Default plays once)
    Once,          ///< stops at the end; the state is disabled and rewound
    Loop,          ///< starts over
    PingPong,      ///< runs back and forth
    ClampForever,  ///< keeps showing the last pose and keeps playing
};

struct VectorKey {
    float time = 0;  ///< seconds
    Vector3 value;
};

struct RotationKey {
    float time = 0;  ///< seconds
    Quaternion value;
};

/// Keyframes of one transform below the animated object. Keys are kept sorted by time; values
/// between keys are blended linearly (rotations by spherical blend); before the first key the
/// first value holds, after the last the last. An empty key list leaves that property alone.
struct TransformTrack {
    std::string path;  ///< "" for the animated object itself, else a child path "a/b"
    std::vector<VectorKey> position;    ///< local position
    std::vector<RotationKey> rotation;  ///< local rotation
    std::vector<VectorKey> scale;       ///< local scale

    /// Values at clip time t seconds (defaults: zero, identity, one when there are no keys).
    Vector3 samplePosition(float t) const;
    Quaternion sampleRotation(float t) const;
    Vector3 sampleScale(float t) const;
};

/// Keyframed local poses of an object and its children, built in code by content.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Default;

    /// Seconds: the last key time of any track, unless set larger by setLength.
    float length() const { return length_; }
    void setLength(float seconds);

    /// Adds (or replaces at the same time) a local-position key of the transform at `path`.
    void addPositionKey(std::string_view path, float time, Vector3 v);
    /// Adds (or replaces at the same time) a local-rotation key of the transform at `path`.
    void addRotationKey(std::string_view path, float time, Quaternion q);
    /// Adds (or replaces at the same time) a local-scale key of the transform at `path`.
    void addScaleKey(std::string_view path, float time, Vector3 v);
    /// The track for `path`, created when absent.
    TransformTrack& track(std::string_view path);
    /// Every track, in the order first keyed.
    const std::vector<TransformTrack>& tracks() const { return tracks_; }

private:
    void noteTime(float t);
    std::vector<TransformTrack> tracks_;
    float length_ = 0;
    float lastKey_ = 0;
};

}  // namespace hv
