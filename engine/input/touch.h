#pragma once
// One finger on the screen, as the engine reports it for one frame.

#include "engine/math/vector2.h"

namespace engine {

// The numbers are the engine's; game code skips values it does not know.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels, origin at the bottom left
    Vector2 deltaPosition;  // pixels moved since the previous frame
    float deltaTime = 0;    // seconds since the touch last began or moved
    int tapCount = 1;       // every touch counts as a single tap
};

}  // namespace engine
