#pragma once
// The form in which content carries a keyframed curve: its keys (time, value,
// the two tangents) and its two wrap modes, read and written through the JSON
// field descriptions:
//
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//             {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}],
//    "preWrapMode": "Clamp", "postWrapMode": "PingPong"}
//
// Wrap modes are written by name ("Clamp", "Loop", "PingPong"); an unknown
// name is bad content and throws JsonError naming it.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/math/animation_curve.h"

namespace engine {

struct CurveData {
    std::vector<Keyframe> keys;
    std::string preWrapMode = "Clamp";
    std::string postWrapMode = "Clamp";
};

template <>
struct JsonFields<Keyframe> {
    static constexpr auto fields =
        std::make_tuple(Field("time", &Keyframe::time), Field("value", &Keyframe::value),
                        Field("inTangent", &Keyframe::inTangent), Field("outTangent", &Keyframe::outTangent));
};

template <>
struct JsonFields<CurveData> {
    static constexpr auto fields =
        std::make_tuple(Field("keys", &CurveData::keys), Field("preWrapMode", &CurveData::preWrapMode),
                        Field("postWrapMode", &CurveData::postWrapMode));
};

[[nodiscard]] CurveData ToCurveData(const AnimationCurve& curve);
// Throws JsonError for a wrap mode that is not one of the three names.
[[nodiscard]] AnimationCurve ToAnimationCurve(const CurveData& data);

// Whole-text forms; reading is strict, so a key of the wrong type is an error.
[[nodiscard]] std::string CurveToJson(const AnimationCurve& curve);
[[nodiscard]] AnimationCurve CurveFromJson(std::string_view text);

}  // namespace engine
