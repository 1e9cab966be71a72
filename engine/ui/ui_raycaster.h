#pragma once
// Which canvas graphics lie under a screen pixel. Every active, enabled root
// canvas in screen space takes part (no raycaster component is needed);
// world-space canvases never do. A graphic is hit when it is a raycast
// target, active and enabled, and its screen rectangle holds the point
// (rect_transform.h). Nothing masks: content scrolled out of a view is still
// hit where it lies.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of the graphic's root canvas
    int depth = 0;         // place in the canvas's drawing order; higher is in front
};

class UiRaycaster {
public:
    // The front-most first: higher canvas sorting orders first (equal orders:
    // the later-made canvas first), then within a canvas the graphic drawn
    // last first; drawing order is a depth-first walk of the hierarchy, a
    // parent before its children, children in sibling order.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The object of the front-most hit, if any.
    [[nodiscard]] static GameObject* TopHit(Vector2 screenPoint);

    UiRaycaster() = delete;
};

}  // namespace engine
