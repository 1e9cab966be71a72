/*
 * Ties a drawn element to its rectangle and canvas and decides whether a screen point lands on it.
 */
#include "engine/ui/graphic.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::OnConstruct() {
    RectTransform::Require(gameObject());
}

// Throws where there is no rectangle, so callers can use the reference unchecked.
RectTransform& Graphic::rectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr)
        throw std::logic_error(ShortTypeName() + " on \"" + name() + "\" has no RectTransform yet");
    return *rect;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

// Unlike rectTransform(), this counts a missing rectangle as a miss, and likewise one that has no
// screen rectangle to give.
bool Graphic::IsRaycastHit(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    const std::optional<Rect> screen = rect->ScreenRect();
    return screen && screen->Contains(screenPoint);
}

}  // namespace engine
