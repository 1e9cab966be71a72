#pragma once
// What the gamepad focus manager sees of a focusable widget: whether it can
// take the focus, where it sits, its priority and area, and what the accept
// key and the stick do to it while it has the focus.

#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class IFlowItem {
public:
    virtual ~IFlowItem() = default;

    virtual void Select() = 0;
    virtual void Deselect() = 0;
    // True lets the focus manager move the focus on after the press.
    virtual bool Accept() = 0;
    [[nodiscard]] virtual bool IsInteractable() = 0;
    [[nodiscard]] virtual engine::Vector2 GetFlowPos() = 0;
    // Not const: a button may clear its extra priority while answering.
    [[nodiscard]] virtual int GetFlowPriority() = 0;
    virtual void Drag(engine::Vector3 direction) = 0;
    [[nodiscard]] virtual bool CanDeselect() = 0;
    [[nodiscard]] virtual int GetFlowArea() = 0;
    // The text form the focus visualiser shows.
    [[nodiscard]] virtual std::string ToString() const = 0;
};
