/*
 * Computes easing curves and converts between curves and their names. Ease settles both ends of
 * the range itself and passes only 0 < t < 1 to Interior, which picks the formula. Several out and
 * in-out curves are built by mirroring and halving an in curve, so a change to one helper can
 * reach more than one curve. The name table is indexed by the enum's values, in both directions of
 * the lookup.
 */
#include "engine/tween/ease_type.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBackOvershoot = 1.70158f;                // about a 10 % overshoot for back curves
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;  // the same peak on each half of in-out
constexpr float kElasticPeriod = 0.3f;                    // in units of the tween's time
constexpr float kElasticInOutPeriod = 0.45f;

float PowerIn(float t, int power) noexcept {
    float result = 1;
    for (int i = 0; i < power; ++i) result *= t;
    return result;
}
float PowerOut(float t, int power) noexcept {
    return 1 - PowerIn(1 - t, power);
}
// Each half is the in curve squeezed into half the time and half the way.
float PowerInOut(float t, int power) noexcept {
    // With power 2, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both
    // halves meet at 0.5.
    return t < 0.5f ? PowerIn(2 * t, power) / 2 : 1 - PowerIn(2 - 2 * t, power) / 2;
}

float BounceOut(float t) noexcept {
    // Four parabolic arcs of falling height; 7.5625 = 2.75² makes the first
    // arc reach 1 at t = 1 / 2.75.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    // Each later arc is moved to its own middle and raised so that both its ends touch 1. This one
    // runs from 1 / 2.75 to 2 / 2.75 around 1.5 / 2.75: at its ends 7.5625 * (0.5 / 2.75)² = 0.25,
    // and 0.75 more makes 1.
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float ElasticIn(float t) noexcept {
    const float shift = kElasticPeriod / 4;  // a quarter period puts the last swing's top at t = 1
    // At t = 1 the sine is sin(-π / 2) = -1 and the outer minus turns it into 1. At t = 0 about
    // -0.0005 is left over, one reason why Ease answers the ends itself.
    return -(std::exp2(10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * kPi / kElasticPeriod));
}
float ElasticOut(float t) noexcept {
    const float shift = kElasticPeriod / 4;
    return std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1;
}
float ElasticInOut(float t) noexcept {
    const float shift = kElasticInOutPeriod / 4;
    const float u = 2 * t - 1;  // -1..1 across the tween, 0 at its middle
    const float wave = std::sin((u - shift) * 2 * kPi / kElasticInOutPeriod);
    // The halves join at u = 0, where wave is -1: the left one tends to 0.5 and the right one
    // gives -0.5 + 1 = 0.5.
    return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
}

float BackIn(float t, float s) noexcept {
    // The factor s sets how far the curve dips below 0 before it climbs: with 1.70158 it is lowest
    // near t = 0.42, at about -0.1. At t = 1 the s terms cancel and leave 1.
    return t * t * ((s + 1) * t - s);
}

// Interior points only: Ease has already answered for t = 0 and t = 1.
float Interior(EaseType type, float t) noexcept {
    switch (type) {
        case EaseType::easeInQuad:
            return PowerIn(t, 2);
        case EaseType::easeOutQuad:
            return PowerOut(t, 2);
        case EaseType::easeInOutQuad:
            return PowerInOut(t, 2);
        case EaseType::easeInCubic:
            return PowerIn(t, 3);
        case EaseType::easeOutCubic:
            return PowerOut(t, 3);
        case EaseType::easeInOutCubic:
            return PowerInOut(t, 3);
        case EaseType::easeInQuart:
            return PowerIn(t, 4);
        case EaseType::easeOutQuart:
            return PowerOut(t, 4);
        case EaseType::easeInOutQuart:
            return PowerInOut(t, 4);
        case EaseType::easeInQuint:
            return PowerIn(t, 5);
        case EaseType::easeOutQuint:
            return PowerOut(t, 5);
        case EaseType::easeInOutQuint:
            return PowerInOut(t, 5);
        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case EaseType::easeInExpo:
            return std::exp2(10 * (t - 1));
        case EaseType::easeOutExpo:
            return 1 - std::exp2(-10 * t);
        case EaseType::easeInOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case EaseType::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case EaseType::linear:
            return t;
        // At t = 0.5 this is about (0.16 + 0.5) * 1.6 = 1.05, already past the end.
        case EaseType::spring:
            // A sine of rising frequency, damped towards the end, on top of a
            // straight line and scaled so that it overshoots early and settles.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                   (1 + 1.2f * (1 - t));
        case EaseType::easeInBounce:
            return 1 - BounceOut(1 - t);
        case EaseType::easeOutBounce:
            return BounceOut(t);
        case EaseType::easeInOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
        case EaseType::easeInBack:
            return BackIn(t, kBackOvershoot);
        case EaseType::easeOutBack:
            return 1 - BackIn(1 - t, kBackOvershoot);
        case EaseType::easeInOutBack:
            // Halving the curve halves the dip as well, so the larger constant lets BackIn reach
            // about -0.2, which becomes -0.1.
            return t < 0.5f ? BackIn(2 * t, kBackInOutOvershoot) / 2
                            : 1 - BackIn(2 - 2 * t, kBackInOutOvershoot) / 2;
        case EaseType::easeInElastic:
            return ElasticIn(t);
        case EaseType::easeOutElastic:
            return ElasticOut(t);
        case EaseType::easeInOutElastic:
            return ElasticInOut(t);
        // At t = 0.075, a quarter swing, this gives about 0.59; at t = 0.225 about -0.21.
        case EaseType::punch:
            // A decaying swing with the elastic period: out, back past rest, and in.
            return std::exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

// The order must be that of EaseType, since names and values are matched by position. A name left
// out still compiles: it shifts those after it and leaves an empty one at the end.
constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

}  // namespace

float Ease(EaseType type, float t) noexcept {
    if (!(t > 0)) return 0;  // NaN lands on the start too
    if (t >= 1) return type == EaseType::punch ? 0.0f : 1.0f;
    return Interior(type, t);
}

std::string_view EaseTypeName(EaseType type) noexcept {
    // A negative value turns into a huge index here, so the one test below covers both ends.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("linear");
}

std::optional<EaseType> EaseTypeFromName(std::string_view name) noexcept {
    const auto* found = std::find_if(kNames.begin(), kNames.end(), [name](std::string_view known) {
        return EqualsIgnoreCase(known, name);
    });
    if (found == kNames.end()) return std::nullopt;
    return static_cast<EaseType>(found - kNames.begin());
}

}  // namespace engine
