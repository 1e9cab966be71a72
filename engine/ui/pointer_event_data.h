#pragma once
// One pointer (a finger, the mouse, or a tester's click) as the event system
// hands it to the controls it reaches, from its press to its release.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

struct PointerEventData {
    static constexpr int kMousePointer = -1;
    static constexpr int kTesterPointer = -2;

    int pointerId = 0;      // the finger id, or one of the constants above
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // pixels moved since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    // Cleared when the pointer leaves its press target for a drag elsewhere.
    bool eligibleForClick = false;
    // A drag is running. A drag handler may clear it (and end its drag itself);
    // the next movement then begins a new drag.
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the object whose control took the press
    Ref<GameObject> pointerDrag;   // the object whose scroll view takes drags
};

}  // namespace engine
