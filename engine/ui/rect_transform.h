#pragma once
// The rectangle of a UI element, kept beside the object's transform. Units
// are those of the element's parent rectangle; y is up.
//
// The transform's local position stays the stored value: anchoredPosition is
// the pivot's offset from the anchor reference point, read from and written
// to that local position. The reference point is the point of the parent's
// rectangle found by interpolating between the anchors at the pivot:
//   localPosition = parentRect.min + parentRect.size × (anchorMin + (anchorMax − anchorMin) × pivot)
//                   + anchoredPosition
// and the element's size is parentRect.size × (anchorMax − anchorMin) + sizeDelta.
// Setting the anchors or the pivot keeps anchoredPosition. A parent that
// changes size keeps its children's local positions (their anchoredPosition
// follows); the layout components place their children after sizes settle.
//
// Root space: the local space of the topmost Canvas above (or on) the element,
// or of the topmost rectangle when there is no canvas. A screen-space root
// canvas is as large as the screen divided by its scale factor, its pivot in
// the middle; its root-space units are screen pixels / scaleFactor, with the
// screen's origin at its bottom-left corner. Rotations are not applied: UI
// rectangles stay axis-aligned; scales and positions of the transforms on the
// way up are.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
public:  // set-up
    [[nodiscard]] Vector2 anchorMin() const noexcept { return minAnchor; }
    [[nodiscard]] Vector2 anchorMax() const noexcept { return maxAnchor; }
    [[nodiscard]] Vector2 pivot() const noexcept { return pivotPoint; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    Vector2 sizeDelta{100, 100};

public:  // position and size in the parent
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The element's rectangle in its own local space: the pivot at the origin.
    [[nodiscard]] Rect rect() const;
    // Changes sizeDelta so that the rectangle gets that size on the axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the axis to one edge of the parent and puts the element `inset`
    // units in from it, `size` long, as layout groups place their children.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

public:  // root space and the screen
    [[nodiscard]] Canvas* rootCanvas() const;
    [[nodiscard]] Vector2 LocalToRoot(Vector2 local) const;
    // How large one unit of this element's local space is in root space.
    [[nodiscard]] Vector2 ScaleInRoot() const;
    // The rectangle in screen pixels (origin bottom-left); none unless the
    // element is under an active, enabled screen-space canvas.
    [[nodiscard]] std::optional<Rect> ScreenRect() const;
    // A screen pixel in this element's local space; none under the same
    // conditions, or when a scale on the way is 0.
    [[nodiscard]] std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;

public:
    // The object's rectangle, added when it has none (UI components need one).
    static RectTransform& Require(GameObject& object);

private:
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    [[nodiscard]] bool IsDrivenByCanvas() const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
};

}  // namespace engine
