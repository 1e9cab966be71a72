/*
 * Multiplies an object's local scale by the screen's aspect ratio over a base ratio. Both engine
 * callbacks test priority, so one of them calls Resize, and the done flag it sets stops them from
 * scaling again. A direct call to Resize does not test done and scales once more.
 */
#include "game/loading/bundles/auto_scale_resizer.h"

#include <algorithm>

#include "engine/app/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Vexmo::Helpers {

void AutoScaleResizer::OnConstruct() {
    if (!done && priority == EPriority::atCreation) Resize();
}

void AutoScaleResizer::OnFirstFrame() {
    if (!done && priority == EPriority::atFirstRun) Resize();
}

float AutoScaleResizer::GetBaseRatio() const noexcept {
    switch (baseRatio) {
        case ScreenRatio::Ratio11:
            return 1.0f;
        case ScreenRatio::Ratio43:
            return 1.3333334f;
        case ScreenRatio::Ratio32:
            return 1.5f;
        case ScreenRatio::Ratio1610:
            return 1.6f;
        case ScreenRatio::Ratio169:
        case ScreenRatio::RatioUnset:
            return 1.7777778f;
    }
    return 1.7777778f;
}

void AutoScaleResizer::Resize() {
    const engine::Vector3 scale = transform().localScale();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float longer = std::max(width, height);
    const float shorter = std::min(width, height);
    // Orientation does not matter: 2400x1080 and 1080x2400 both give 2.222, and over a base of
    // 1.778 k is 1.25. A zero side counts as ratio 1.
    const float k = (shorter > 0 ? longer / shorter : 1.0f) / GetBaseRatio();
    switch (axis) {
        case Axisy::all:
            transform().SetLocalScale({k * scale.x, k * scale.y, k * scale.z});
            break;
        case Axisy::vertical:
            transform().SetLocalScale({scale.x, k * scale.y, k * scale.z});
            break;
        case Axisy::horizontal:
            transform().SetLocalScale({k * scale.x, scale.y, k * scale.z});
            break;
    }
    done = true;
    if (destroyIfDone) engine::Destroy(*this);
}

}  // namespace Vexmo::Helpers
