/*
 * Gives each control a rectangle and turns a press on an interactable one into the event system's
 * selection.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::OnConstruct() {
    RectTransform::Require(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (IsInteractable()) Select();
}

void Selectable::Select() {
    // Select itself does not look at interactable; only the press does.
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&gameObject());
}

}  // namespace engine
