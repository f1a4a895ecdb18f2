#pragma once

#include <initializer_list>
#include <vector>

namespace game {

/// One key of a response curve: the value at `time` and the slopes arriving and leaving.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A keyframed function of one variable: cubic Hermite segments between keys, flat before the
/// first key and after the last. The input shaping of the car's controls evaluates it at the
/// magnitude of a stick, pad or tilt value (0 to 1).
class ResponseCurve {
public:
    ResponseCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit ResponseCurve(std::vector<CurveKey> keys);

    /// The straight line through (0, 0) and (1, 1).
    static ResponseCurve linear();
    /// A smooth curve through the points (time, value) that never overshoots between them:
    /// monotone data gives a monotone curve (tangents after Fritsch and Carlson).
    static ResponseCurve through(std::initializer_list<std::pair<float, float>> points);

    /// The value at t; 0 for a curve without keys.
    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }

    const std::vector<CurveKey>& keys() const { return keys_; }
    /// Adds a key (kept sorted; a key at the same time is replaced).
    void addKey(const CurveKey& key);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace game
