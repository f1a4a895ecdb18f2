/*
 * Stores keyframes per transform path and samples them at a given time. Each add call finds or
 * creates the track for its path, inserts the key in time order and then stretches the clip length
 * to cover it. Sampling depends on that order, because it binary-searches for the two keys around
 * the time and blends their values.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace hv {

namespace {

template <class Key>
void insertKey(std::vector<Key>& keys, float time, decltype(Key::value) v) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Key& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than `time`, so an equal time overwrites that
    // key and any other time is inserted there, keeping the list sorted.
    if (it != keys.end() && it->time == time)
        it->value = v;
    else
        keys.insert(it, Key{time, v});
}

// Finds the keys around t: index of the later key and the blend fraction toward it.
template <class Key>
bool locate(const std::vector<Key>& keys, float t, size_t& hi, float& f) {
    // The key list must not be empty, since front() is read here; both callers return their
    // default first.
    if (keys.size() == 1 || t <= keys.front().time) {
        hi = 0;
        f = 0;
        return false;
    }
    if (t >= keys.back().time) {
        hi = keys.size() - 1;
        f = 0;
        return false;
    }
    // Here t lies strictly between the first and last key, so hi - 1 is a valid index. With keys
    // at 0, 1 and 3 and t = 1.5, hi is 2 and f is (1.5 - 1) / (3 - 1) = 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
    hi = static_cast<size_t>(it - keys.begin());
    const Key& a = keys[hi - 1];
    const Key& b = keys[hi];
    f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
    return true;
}

Vector3 sampleVector(const std::vector<VectorKey>& keys, float t, Vector3 fallback) {
    if (keys.empty()) return fallback;
    size_t hi;
    float f;
    if (!locate(keys, t, hi, f)) return keys[hi].value;
    return Vector3::lerpUnclamped(keys[hi - 1].value, keys[hi].value, f);
}

}  // namespace

Vector3 TransformTrack::samplePosition(float t) const {
    return sampleVector(position, t, {});
}

Vector3 TransformTrack::sampleScale(float t) const {
    return sampleVector(scale, t, Vector3::one());
}

Quaternion TransformTrack::sampleRotation(float t) const {
    if (rotation.empty()) return Quaternion::identity();
    size_t hi;
    float f;
    if (!locate(rotation, t, hi, f)) return rotation[hi].value;
    return Quaternion::slerp(rotation[hi - 1].value, rotation[hi].value, f);
}

void AnimationClip::setLength(float seconds) {
    // With the last key at 2, asking for 1 gives 2 and asking for 5 gives 5.
    length_ = std::max(seconds, lastKey_);
}

void AnimationClip::noteTime(float t) {
    lastKey_ = std::max(lastKey_, t);
    length_ = std::max(length_, lastKey_);
}

TransformTrack& AnimationClip::track(std::string_view path) {
    for (TransformTrack& t : tracks_)
        if (t.path == path) return t;
    // Appending may reallocate tracks_, so references returned by earlier calls can dangle.
    tracks_.push_back({});
    tracks_.back().path = std::string(path);
    return tracks_.back();
}

void AnimationClip::addPositionKey(std::string_view path, float time, Vector3 v) {
    insertKey(track(path).position, time, v);
    noteTime(time);
}

void AnimationClip::addRotationKey(std::string_view path, float time, Quaternion q) {
    insertKey(track(path).rotation, time, q.normalized());
    noteTime(time);
}

void AnimationClip::addScaleKey(std::string_view path, float time, Vector3 v) {
    insertKey(track(path).scale, time, v);
    noteTime(time);
}

}  // namespace hv
