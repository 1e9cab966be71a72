#pragma once
// A push button: a click (press and release over it, see event_system.h)
// raises onClick while the button is active, enabled and interactable. It is
// hit through a Graphic on its object or below it.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:  // pointer events
    void OnPointerClick(PointerEventData& eventData) override;

public:  // listeners
    UiEvent<> onClick;
};

}  // namespace engine
