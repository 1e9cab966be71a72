/*
 * Corrects an object's horizontal place for the current screen shape, by one of three rules picked
 * by type. Unless switched off, this runs at construction, and the component then removes itself
 * if told to.
 */
#include "game/ui/widgets/ui_floating_element.h"

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "game/core/device.h"

void UIFloatingElement::OnConstruct() {
    if (autoAdjust) AdjustPosition();
}

void UIFloatingElement::AdjustPosition() {
    if (const auto* camera = cam.Get()) camSize = camera->orthographicSize;
    engine::Vector3 local = transform().localPosition();
    switch (type) {
        case UIFloatType::Relative: {
            const float e = side == UIFloatSide::Right ? 1.0f : -1.0f;
            // Moves outwards by the extra half-width: with camSize 5 and a UIRange of 2, the right
            // side shifts by 5 * (2 - 1.7777), about 1.11, and the left by as much the other way.
            local.x += camSize * (e * Device::UIRange() - e * designLimit);
            transform().SetLocalPosition(local);
            break;
        }
        case UIFloatType::Proportional:
            local.x = local.x / designLimit * Device::UIRange();
            transform().SetLocalPosition(local);
            break;
        case UIFloatType::SideFloat: {
            const auto* camera = cam.Get();
            if (camera == nullptr) return;  // neither moved nor removed
            SideFloat(*camera);
            break;
        }
    }
    if (destroyAfterAdjust) engine::Destroy(*this);
}

// Moves the object by what brings the adjust point onto the screen's edge.
void UIFloatingElement::SideFloat(const engine::Camera& camera) {
    const bool left = side == UIFloatSide::Left;
    const auto* point = left ? leftAdjustTr.Get() : rightAdjustTr.Get();
    if (point == nullptr) return;
    const engine::Vector3 screen = camera.WorldToScreenPoint(point->position());
    const float edge = left ? 0.0f : static_cast<float>(engine::Screen::width());
    // A point already inside the screen or on its edge needs no move.
    if (left ? screen.x >= edge : screen.x <= edge) return;
    // Keeps the point's own screen y and depth, so that only the way to the edge is added.
    const engine::Vector3 onEdge = camera.ScreenToWorldPoint({edge, screen.y, screen.z});
    transform().SetPosition(transform().position() + (onEdge - point->position()));
}
