/*
 * Shifts an object by one of three rules, at construction or on a later call, and by default
 * destroys the component afterwards. Two rules compute a new x from the current local x, so a
 * second run moves the object again. The third measures an edge point through the camera and does
 * nothing once that point is on screen.
 */
#include "game/ui/ui_floating_element.h"

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/device.h"

void UIFloatingElement::OnConstruct() {
    if (autoAdjust) AdjustPosition();
}

void UIFloatingElement::AdjustPosition() {
    // Without a camera the authored camSize stays in use, so Relative still has a scale.
    if (const engine::Camera* camera = cam.Get()) camSize = camera->orthographicSize;
    const engine::Vector3 local = transform().localPosition();
    switch (type) {
    case UIFloatType::Relative: {
        const float e = side == UIFloatSide::Right ? 1.0f : -1.0f;
        // With UIRange() at 2.0, designLimit 1.7777 and camSize 5, the right side moves by 5 ×
        // 0.2223 ≈ 1.11 and the left by −1.11.
        transform().SetLocalPosition(
            {local.x + camSize * (e * Device::UIRange() - e * designLimit), local.y, local.z});
        break;
    }
    case UIFloatType::Proportional:
        transform().SetLocalPosition({local.x / designLimit * Device::UIRange(), local.y, local.z});
        break;
    case UIFloatType::SideFloat: {
        const engine::Camera* camera = cam.Get();
        if (!camera) return;  // nothing to measure against, and the component stays
        KeepPointOnScreen(*camera);
        break;
    }
    }
    if (destroyAfterAdjust) engine::Destroy(*this);
}

void UIFloatingElement::KeepPointOnScreen(const engine::Camera& camera) {
    const bool left = side == UIFloatSide::Left;
    const engine::Transform* point = left ? leftAdjustTr.Get() : rightAdjustTr.Get();
    if (!point) return;
    const engine::Vector3 screen = camera.WorldToScreenPoint(point->position());
    const float edge = left ? 0.0f : static_cast<float>(engine::Screen::width());
    if (left ? screen.x >= edge : screen.x <= edge) return;
    // Keeping the point's own screen y and depth leaves a shift along the screen's horizontal.
    const engine::Vector3 onEdge = camera.ScreenToWorldPoint({edge, screen.y, screen.z});
    transform().SetPosition(transform().position() + (onEdge - point->position()));
}
