/*
 * Stores a clip's events, curves and root motion, and answers for a span of play time which events
 * it passes, how many clip seconds it covers and what it poses. The building calls set up what the
 * queries rely on: the constructor ensures a positive, finite length to divide by, and AddEvent
 * keeps the events sorted by time. Play time may run outside the clip, so the queries split it
 * into passes when looping and clamp it when not. They leave the clip unchanged and put their
 * results in the caller's list or blend.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/pose_blend.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// A looping clip far shorter than a frame would otherwise list thousands of passes; only the
// latest ones are worth calling.
constexpr double kMaxPassesPerStep = 64;

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : clipName(std::move(name)),
      lengthSeconds(length),
      wrap(wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode) {
    if (!(length > 0) || !std::isfinite(length)) {
        throw std::invalid_argument("Animation clip '" + clipName + "' needs a positive length");
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Written as a negated range so that a NaN time is refused too; NaN would break the ordering
    // the list depends on.
    if (!(event.time >= 0 && event.time <= lengthSeconds)) {
        throw std::invalid_argument("Animation clip '" + clipName + "': event '" + event.functionName +
                                    "' lies outside the clip");
    }
    // upper_bound lands behind events of equal time: adding 0.5 to a list at 0.2, 0.5 and 0.9
    // makes it the third entry.
    const auto after = std::upper_bound(eventList.begin(), eventList.end(), event.time,
                                        [](float time, const AnimationEvent& e) { return time < e.time; });
    eventList.insert(after, std::move(event));
}

void AnimationClip::AddEvent(float time, std::string functionName, MethodArgument argument) {
    AddEvent(AnimationEvent{time, std::move(functionName), std::move(argument)});
}

void AnimationClip::SetCurve(std::string path, TransformProperty property, AnimationCurve curve) {
    // A path and property pair has at most one curve; setting it again replaces that curve and
    // keeps its place in the list.
    for (TransformCurve& existing : curveList) {
        if (existing.path == path && existing.property == property) {
            existing.curve = std::move(curve);
            return;
        }
    }
    curveList.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SetRootMotion(Vector3 velocity, float turnDegreesPerSecond) noexcept {
    rootMotionVelocity = velocity;
    rootMotionTurn = turnDegreesPerSecond;
}

const AnimationEvent* AnimationClip::FindEvent(std::string_view functionName) const noexcept {
    for (const AnimationEvent& event : eventList) {
        if (event.functionName == functionName) return &event;
    }
    return nullptr;
}

void AnimationClip::CollectEvents(double from, double to, bool looping, bool includeFrom,
                                  std::vector<const AnimationEvent*>& met) const {
    if (eventList.empty()) return;
    // Equal times count as forward, where includeFrom can still meet an event at that very time.
    if (to >= from) {
        CollectForward(from, to, looping, includeFrom, met);
    } else {
        CollectBackward(from, to, looping, includeFrom, met);
    }
}

void AnimationClip::CollectForward(double from, double to, bool looping, bool includeFrom,
                                   std::vector<const AnimationEvent*>& met) const {
    const double length = lengthSeconds;
    if (!looping) {
        from = std::clamp(from, 0.0, length);
        to = std::clamp(to, 0.0, length);
    }
    // Pass k of a looping clip holds its events at e + k * length; a clip that does not loop
    // has the one pass 0.
    double last = looping ? std::floor(to / length) : 0;
    double first = looping ? std::floor(from / length) : 0;
    first = std::max(first, last - kMaxPassesPerStep);
    for (double pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& event : eventList) {
            // With length 2 and an event at 0.5, moving from 1.8 to 2.6 scans passes 0 and 1: the
            // event stands at 0.5, already behind, and at 2.5, which is met.
            const double at = event.time + pass * length;
            // The list is sorted, so the rest of this pass lies beyond `to` as well.
            if (at > to) break;
            if (at > from || (includeFrom && at == from)) met.push_back(&event);
        }
    }
}

void AnimationClip::CollectBackward(double from, double to, bool looping, bool includeFrom,
                                    std::vector<const AnimationEvent*>& met) const {
    const double length = lengthSeconds;
    if (!looping) {
        from = std::clamp(from, 0.0, length);
        to = std::clamp(to, 0.0, length);
    }
    double first = looping ? std::floor(from / length) : 0;
    double last = looping ? std::floor(to / length) : 0;
    last = std::max(last, first - kMaxPassesPerStep);
    for (double pass = first; pass >= last; --pass) {
        // Walked from the back, so events come out in falling time and the first one before `to`
        // ends the pass.
        for (auto it = eventList.rbegin(); it != eventList.rend(); ++it) {
            const double at = it->time + pass * length;
            if (at < to) break;
            if (at < from || (includeFrom && at == from)) met.push_back(&*it);
        }
    }
}

double AnimationClip::PlayedSeconds(double from, double to, bool looping) const noexcept {
    if (looping) return to - from;
    const double length = lengthSeconds;
    return std::clamp(to, 0.0, length) - std::clamp(from, 0.0, length);
}

float AnimationClip::PoseTime(double time, bool looping) const noexcept {
    const double length = lengthSeconds;
    if (!looping) return static_cast<float>(std::clamp(time, 0.0, length));
    // floor also brings negative play times into the clip: -0.5 with length 2 gives 1.5. The clamp
    // below catches rounding at the ends.
    const double wrapped = time - std::floor(time / length) * length;
    return static_cast<float>(std::clamp(wrapped, 0.0, length));
}

void AnimationClip::Sample(Transform& root, double time, bool looping, float weight, PoseBlend& blend) const {
    if (curveList.empty() || !(weight > 0)) return;
    const float at = PoseTime(time, looping);
    for (const TransformCurve& curve : curveList) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (target != nullptr) blend.Add(*target, curve.property, curve.curve.Evaluate(at), weight);
    }
}

}  // namespace engine
