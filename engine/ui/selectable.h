#pragma once
// The base of the interactive canvas controls. The event system calls the
// pointer methods on the first control found on the hit object or above it;
// a control that is not interactable ignores them. Its rectangle is added at
// construction as for graphics; overrides of the callbacks call the base.

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Selectable : public Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // pointer events
    // Selects the control (EventSystem::SetSelectedGameObject) when it is interactable.
    virtual void OnPointerDown(PointerEventData& eventData);
    virtual void OnPointerUp(PointerEventData& /*eventData*/) {}
    // Press and release over the same control.
    virtual void OnPointerClick(PointerEventData& /*eventData*/) {}

public:  // commands
    // Makes the control the current event system's selection; nothing without one.
    void Select();

public:  // queries
    [[nodiscard]] bool IsInteractable() const noexcept { return interactable; }

public:  // set-up
    bool interactable = true;
};

}  // namespace engine
