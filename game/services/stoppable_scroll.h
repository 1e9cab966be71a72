#pragma once
// The policy window's scroll view. When the window shifts the content under a
// running drag, the drag's start no longer matches the content, and the next
// movement would throw the text back: StopDrag ends that drag, and the next
// movement of the finger begins a new one from where the content now is.

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"

namespace Vexmo::Other::Info {

class StoppableScroll final : public engine::ScrollRect {
public:  // drags, from the event system
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

public:  // commands
    void StopDrag() noexcept { dragStop = true; }

public:
    bool dragStop = false;
};

}  // namespace Vexmo::Other::Info
