#pragma once
// The pointer handling of an event system, one frame at a time. Fingers are
// read from Input's touches; without touches the mouse's primary button acts
// as one more pointer. For each pointer:
//   press    (touch Began, button down): the front-most graphic under it is
//            found (ui_raycaster.h); the first active, enabled Selectable on
//            that object or above it gets OnPointerDown and becomes the press
//            target; the first ScrollRect there becomes the drag target
//            (OnInitializePotentialDrag). A selection elsewhere is cleared.
//   move     once the pointer is pixelDragThreshold pixels from its press
//            point, the drag target gets OnBeginDrag, then OnDrag in each frame
//            it moves. A drag taken by a scroll view that is not the press
//            target ends the press (OnPointerUp, no click).
//   release  (touch Ended or Canceled, button up): OnPointerUp on the press
//            target; OnPointerClick when the front-most control under the
//            release point is that same target; OnEndDrag while dragging.
// While a drop-down's list is open every press goes to it (dropdown.h).
// Each call reaches the control guarded: an exception is logged for it and
// the frame goes on.

#include <map>

#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class EventSystem;
class ScrollRect;
class Selectable;

class PointerInput {
public:
    void Process(EventSystem& system);

private:
    struct Pointer {
        PointerEventData data;
        Ref<Dropdown> list;           // an open list took the press
        std::optional<int> listItem;  // the entry pressed
        bool seen = false;            // reported in this frame
    };

    void Handle(EventSystem& system, int id, Vector2 position, bool pressed, bool released);
    void Press(EventSystem& system, Pointer& pointer, Vector2 position);
    void Drag(const EventSystem& system, Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position);
    void ReleaseToList(Pointer& pointer, Vector2 position);

    std::map<int, Pointer> pointers;
};

}  // namespace engine
