#pragma once
// An item the gamepad focus can move to: the widgets of the UI framework
// implement it and register with the focus navigation while they are active.

#include <cstdint>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class IFlowItem {
public:
    virtual ~IFlowItem() = default;

    // The item became the focus by navigation (not as the highest-priority pick).
    virtual void Select() = 0;
    // The focus leaves, or drag mode was toggled while it had the focus.
    virtual void Deselect() = 0;
    // Performs the press; true when the focus is to be chosen again once the
    // running animations end.
    virtual bool Accept() = 0;
    [[nodiscard]] virtual bool IsInteractable() = 0;
    // Navigation position; the same space for every item.
    [[nodiscard]] virtual engine::Vector2 GetFlowPos() = 0;
    [[nodiscard]] virtual std::int32_t GetFlowPriority() = 0;  // higher is preferred
    virtual void Drag(engine::Vector3 direction) = 0;          // drag-mode stick input
    // Whether a menu page change drops the focus from this item.
    [[nodiscard]] virtual bool CanDeselect() = 0;
    [[nodiscard]] virtual std::int32_t GetFlowArea() = 0;    // group number
    [[nodiscard]] virtual std::string ToString() const = 0;  // label, for the focus marker
};
