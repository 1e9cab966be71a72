#include "game/services/stoppable_scroll.h"

namespace Vexmo::Other::Info {

void StoppableScroll::OnBeginDrag(engine::PointerEventData& eventData) {
    dragStop = false;
    ScrollRect::OnBeginDrag(eventData);
}

void StoppableScroll::OnDrag(engine::PointerEventData& eventData) {
    if (dragStop) {
        // The event system begins a new drag at the next movement.
        eventData.dragging = false;
        ScrollRect::OnEndDrag(eventData);
        return;
    }
    ScrollRect::OnDrag(eventData);
}

}  // namespace Vexmo::Other::Info
