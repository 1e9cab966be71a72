#pragma once
// The authored curves of the widgets (click flash and label squash, the green
// bar, the page-arrow press, the fades), read from "ui/widget-curves.json"
// under the content root for the builders that wire widgets.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/animation_curve.h"

namespace content {

// Read once per content root. A missing file or name is bad content and
// throws std::runtime_error naming both.
[[nodiscard]] engine::AnimationCurve WidgetCurve(std::string_view name);
[[nodiscard]] std::vector<std::string> WidgetCurveNames();

}  // namespace content
