/*
 * Builds keyframed curves and evaluates them at a given time. The constructors sort the keys and
 * AddKey inserts in place, so the list stays ordered by time, which the binary searches rely on.
 * Evaluate settles curves with fewer than two keys itself, then maps the time into the key span by
 * the wrap modes, finds the segment around it and blends that segment's two keys.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) noexcept {
    return a.time < b.time;
}

// One Hermite segment; tangents are per unit time, so they are scaled by the segment length.
float Hermite(const Keyframe& from, const Keyframe& to, float time) noexcept {
    const float span = to.time - from.time;
    // Tested before any arithmetic: an infinite tangent times a zero weight would give NaN, and a
    // zero span would divide by zero.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent) || span <= 0.0f) {
        return from.value;
    }
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights of the two values and two tangents. At s = 0 only h00 is 1 and at s = 1 only h01
    // is, so the curve passes through its keys; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyList(std::move(keys)) {
    std::stable_sort(keyList.begin(), keyList.end(), EarlierTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope below divide by zero.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{timeStart, valueStart}});
    }
    // From (0, 0) to (2, 10) the slope is 5; at time 1 the tangent terms cancel (1.25 - 1.25),
    // leaving 5, the midpoint of the line.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{timeStart, valueStart}});
    }
    // Tangents left out default to 0, so the curve is flat at both ends: from 0 to 1, a quarter of
    // the way gives 0.156.
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keyList.begin(), keyList.end(), key, EarlierTime);
    // lower_bound stops at the first key not earlier than the new one, so a key with the same time
    // can only be here.
    if (at != keyList.end() && at->time == key.time) {
        return -1;
    }
    const auto inserted = keyList.insert(at, key);  // may reallocate: measure from the new begin
    return static_cast<int>(inserted - keyList.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const noexcept {
    if (keyList.empty()) {
        return 0.0f;
    }
    if (keyList.size() == 1) {
        return keyList.front().value;
    }
    return EvaluateInside(WrapTime(time));
}

// Needs at least one key, which Evaluate ensures.
float AnimationCurve::WrapTime(float time) const noexcept {
    const float first = keyList.front().time;
    const float last = keyList.back().time;
    const float span = last - first;
    const bool before = time < first;
    if (!before && time <= last) {
        return time;
    }
    switch (before ? preWrapMode : postWrapMode) {
        case CurveWrapMode::Loop:
            // With keys from 1 to 3, time 3.5 loops to 1.5; PingPong turns it back to 2.5.
            return first + Mathf::Repeat(time - first, span);
        case CurveWrapMode::PingPong:
            return first + Mathf::PingPong(time - first, span);
        case CurveWrapMode::Clamp:
            break;
    }
    return before ? first : last;
}

float AnimationCurve::EvaluateInside(float time) const noexcept {
    // The segment is the last key at or before `time` and the key after it.
    const auto after = std::upper_bound(keyList.begin(), keyList.end(), Keyframe{time}, EarlierTime);
    if (after == keyList.begin()) {
        return keyList.front().value;
    }
    // Also reached when `time` equals the last key's time, since upper_bound looks for a strictly
    // later key.
    if (after == keyList.end()) {
        return keyList.back().value;
    }
    return Hermite(*(after - 1), *after, time);
}

}  // namespace engine
