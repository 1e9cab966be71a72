#pragma once
// Keyframed float curves: cubic Hermite segments between keys, shaped by each key's tangents
// (value per unit of time). Before the first and after the last key the curve follows its wrap
// modes: Clamp holds the end value, Loop repeats the key span, PingPong mirrors it.

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

enum class CurveWrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:  // construction
    AnimationCurve() = default;
    // Keys are sorted by time (stably: keys sharing a time keep their order).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Straight line and flat-tangent ease between two keys; equal times give one key at the
    // start.
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                               float valueEnd);
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                  float valueEnd);
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

public:  // commands
    // Inserts in time order and answers the key's index; a key at a time already present is
    // not added and the answer is -1. The (time, value) form has flat tangents.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);

public:  // queries
    // An empty curve is 0 everywhere, a one-key curve its key's value. A segment whose tangent
    // on either end is infinite holds its first key's value (a stepped key).
    [[nodiscard]] float Evaluate(float time) const noexcept;
    [[nodiscard]] std::span<const Keyframe> keys() const noexcept { return keyList; }
    [[nodiscard]] int length() const noexcept { return static_cast<int>(keyList.size()); }

public:  // settings
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    [[nodiscard]] float WrapTime(float time) const noexcept;
    [[nodiscard]] float EvaluateInside(float time) const noexcept;

    std::vector<Keyframe> keyList;  // sorted by time
};

}  // namespace engine
