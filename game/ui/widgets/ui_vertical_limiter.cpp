#include "game/ui/widgets/ui_vertical_limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "game/core/device.h"

void UIVerticalLimiter::OnConstruct() {
    baseWorldPos = transform().position();
    if (const auto* group = moveButtonsTransform.Get()) moveButtonsBaseWorldPos = group->position();
    if (autoAdjust) AdjustYPosition();
}

void UIVerticalLimiter::AdjustYPosition() {
    const auto* camera = cam.Get();
    if (camera == nullptr) return;
    const float dpi = Device::DPI();
    // Without a known density no height is known in inches either: the
    // layout stays as it was made rather than dropping to the screen's foot.
    if (!std::isfinite(dpi) || dpi <= 0) {
        if (destroyAfterAdjust) engine::Destroy(*this);
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(baseWorldPos);
    screenHeightInch = screen.y / dpi;
    const float inches = std::clamp(screen.y / dpi, 0.0f, maxInchY);
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, inches * dpi, screen.z});
    const float y = std::max(world.y, minWorldY);
    transform().SetPosition({world.x, y, world.z});
    MoveButtons((y - minWorldY) / (1 - minWorldY));
    if (destroyAfterAdjust) engine::Destroy(*this);
}

// At or above the start progress the group stays at its base height; at 0
// it sits at its lowest.
void UIVerticalLimiter::MoveButtons(float progress) {
    auto* group = moveButtonsTransform.Get();
    if (group == nullptr) return;
    const float p = std::min(progress, moveButtonStartProgress);
    const float t = (moveButtonStartProgress - p) / moveButtonStartProgress;
    engine::Vector3 position = group->position();
    position.y = engine::Mathf::Lerp(moveButtonsBaseWorldPos.y, moveButtonsMinWorldY, t);
    group->SetPosition(position);
}
