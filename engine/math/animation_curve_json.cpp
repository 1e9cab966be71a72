/*
 * Converts curves to and from JSON by way of CurveData, a plain struct that holds wrap modes as
 * names. Writing goes from curve to struct to text, and reading goes back the same way.
 */
#include "engine/math/animation_curve_json.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Both directions search this table, so a new wrap mode needs a row here: without one it is
// written as "Clamp" and its name is rejected on reading.
constexpr std::array<std::pair<CurveWrapMode, std::string_view>, 3> kWrapNames{{
    {CurveWrapMode::Clamp, "Clamp"},
    {CurveWrapMode::Loop, "Loop"},
    {CurveWrapMode::PingPong, "PingPong"},
}};

std::string WrapName(CurveWrapMode mode) {
    for (const auto& [value, name] : kWrapNames) {
        if (value == mode) return std::string(name);
    }
    return "Clamp";
}

CurveWrapMode WrapFromName(std::string_view text) {
    for (const auto& [value, name] : kWrapNames) {
        if (name == text) return value;
    }
    throw JsonError("unknown curve wrap mode \"" + std::string(text) + "\"");
}

}  // namespace

CurveData ToCurveData(const AnimationCurve& curve) {
    CurveData data;
    data.keys.assign(curve.keys().begin(), curve.keys().end());
    data.preWrapMode = WrapName(curve.preWrapMode);
    data.postWrapMode = WrapName(curve.postWrapMode);
    return data;
}

AnimationCurve ToAnimationCurve(const CurveData& data) {
    // The constructor sorts the keys, so content may list them in any order.
    AnimationCurve curve(data.keys);
    curve.preWrapMode = WrapFromName(data.preWrapMode);
    curve.postWrapMode = WrapFromName(data.postWrapMode);
    return curve;
}

std::string CurveToJson(const AnimationCurve& curve) {
    return ToJson(ToCurveData(curve));
}

AnimationCurve CurveFromJson(std::string_view text) {
    return ToAnimationCurve(FromJson<CurveData>(text, JsonReading::Strict));
}

}  // namespace engine
