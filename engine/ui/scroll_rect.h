#pragma once
// A scroll view: a finger drags `content` inside `viewport` (this object's
// rectangle when none), on the axes allowed. Derived views override the drag
// methods and call the base.
//
// Spaces: bounds are measured in the viewport's local space; the content's
// anchoredPosition is moved by the same amounts, so the content's parent is
// taken to have the viewport's scale (as when content is the viewport's child).
//
// Timing: drags arrive from the event system in the Update phase
// (event_system.h); the free movement after a drag (inertia, and the elastic
// return of an over-stretched content) runs in LateFrameUpdate on the frame's
// unscaled time. Movement types:
//   Unrestricted  content goes anywhere;
//   Elastic       content may be pulled beyond the view's edges with growing
//                 resistance, and springs back after the drag (SmoothDamp,
//                 `elasticity` seconds);
//   Clamped       content never leaves the view's edges.
// Content smaller than the view counts as the view's size, grown about its
// pivot. normalizedPosition is (0, 0) at the bottom-left end, (1, 1) at the
// top-right; on an axis where nothing is hidden it reads 1 when the view's min
// edge is past the content's, else 0.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnDeactivated() override;
    void LateFrameUpdate() override;

public:  // drags, from the event system
    // A press that may become a drag: free movement stops.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData);
    virtual void OnBeginDrag(PointerEventData& eventData);
    virtual void OnDrag(PointerEventData& eventData);
    virtual void OnEndDrag(PointerEventData& eventData);

public:  // position
    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    // Units of the viewport per second, of the free movement.
    [[nodiscard]] Vector2 velocity() const noexcept { return speed; }
    void SetVelocity(Vector2 value) noexcept { speed = value; }
    void StopMovement() noexcept { speed = Vector2::zero(); }
    [[nodiscard]] bool IsDragging() const noexcept { return dragging; }

public:  // set-up
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Raised in LateFrameUpdate when the content or the view moved or changed size.
    UiEvent<Vector2> onValueChanged;

private:
    [[nodiscard]] RectTransform& ViewRect() const;
    void UpdateBounds();
    // What must be added to a content moved by `delta` so that it covers the view.
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    // Moves the content on the axes that scroll.
    void SetContentAnchoredPosition(Vector2 position);
    [[nodiscard]] float NormalizedOn(int axis);
    void SetNormalizedOn(int axis, float value);
    void FreeMovement(float deltaSeconds);

    Rect viewBounds;
    Rect contentBounds;
    Rect previousViewBounds;
    Rect previousContentBounds;
    Vector2 previousPosition;
    Vector2 speed;
    Vector2 pointerStart;  // the drag's start in viewport space
    Vector2 contentStart;  // the content's anchoredPosition then
    bool dragging = false;
};

}  // namespace engine
