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

// An item whose focus settings are authored on its scene object and read as
// they are: a priority, a group number and whether a page change drops the
// focus. An item that raises its priority for a while overrides GetFlowPriority.
class AuthoredFlowItem : public IFlowItem {
public:
    [[nodiscard]] std::int32_t GetFlowPriority() override { return priority; }
    [[nodiscard]] bool CanDeselect() override { return canDeselect; }
    [[nodiscard]] std::int32_t GetFlowArea() override { return areaNo; }

public:  // set in the scene
    std::int32_t priority = 0;
    bool canDeselect = true;
    std::int32_t areaNo = 0;
};
