/*
 * Moves the content of a scroll view by drags, by inertia and spring between them, and by code
 * through the normalised position. The paths share viewBounds and contentBounds, which
 * UpdateBounds must refresh before CalculateOffset reads them, and speed, which a drag builds up
 * and FreeMovement spends. OnBeginDrag records where pointer and content were, and OnDrag places
 * the content relative to that. LateFrameUpdate then runs the free movement, compares the result
 * with the previous frame's and raises onValueChanged on a difference.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool Same(const Rect& a, const Rect& b) noexcept {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Same(Vector2 a, Vector2 b) noexcept {
    return a.x == b.x && a.y == b.y;
}

// A point of root space in the element's own space (rectangles stay
// axis-aligned, so a scale and an offset undo the way up).
Vector2 RootToLocal(const RectTransform& element, Vector2 root) {
    const Vector2 origin = element.LocalToRoot(Vector2::zero());
    const Vector2 scale = element.ScaleInRoot();
    // An axis scaled to 0 cannot be undone; it yields 0 in place of a division by zero.
    return {scale.x != 0 ? (root.x - origin.x) / scale.x : 0,
            scale.y != 0 ? (root.y - origin.y) / scale.y : 0};
}

// The resistance of an over-stretched content: the pull shown grows ever
// slower and never reaches the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    // A pull of 100 in a view of 200 gives 0.275 in the fraction and shows as about 43. The sign
    // of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::OnConstruct() {
    RectTransform::Require(gameObject());
}

void ScrollRect::OnDeactivated() {
    // After this OnDrag does nothing until a new OnBeginDrag, so a drag cut off here does not
    // resume on reactivation.
    dragging = false;
    speed = Vector2::zero();
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* own = viewport.Get()) return *own;
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) throw std::logic_error("ScrollRect on \"" + name() + "\" has no RectTransform yet");
    return *rect;
}

void ScrollRect::UpdateBounds() {
    viewBounds = ViewRect().rect();
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        contentBounds = {};
        return;
    }
    const Rect local = moved->rect();
    const Vector2 a = RootToLocal(ViewRect(), moved->LocalToRoot(local.position()));
    const Vector2 b = RootToLocal(ViewRect(), moved->LocalToRoot({local.xMax(), local.yMax()}));
    // A negative scale on the way swaps the two corners, so the sizes are taken without sign.
    Vector2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Vector2 center = (a + b) * 0.5f;
    // A content smaller than the view scrolls as if it were the view's size,
    // grown about its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.size()[axis] - size[axis];
        if (excess > 0) {
            // Keeps the pivot's side in place. Content 60 high with pivot 1 in a view of 100 has
            // an excess of 40: the centre drops by 20, half the height grows from 30 to 50, and
            // the top edge stays where it was.
            center[axis] -= excess * (moved->pivot()[axis] - 0.5f);
            size[axis] = viewBounds.size()[axis];
        }
    }
    contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds.position() + delta;
    Vector2 max = Vector2{contentBounds.xMax(), contentBounds.yMax()} + delta;
    // The bounds are at least as large as the view, so a gap can open at one end of an axis but
    // not at both. With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves a gap
    // on the left and gives -20.
    if (horizontal) {
        if (min.x > viewBounds.xMin()) {
            offset.x = viewBounds.xMin() - min.x;
        } else if (max.x < viewBounds.xMax()) {
            offset.x = viewBounds.xMax() - max.x;
        }
    }
    if (vertical) {
        if (max.y < viewBounds.yMax()) {
            offset.y = viewBounds.yMax() - max.y;
        } else if (min.y > viewBounds.yMin()) {
            offset.y = viewBounds.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) return;
    const Vector2 current = moved->anchoredPosition();
    // A locked axis gets its present value back, so callers may pass a full position.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (Same(position, current)) return;
    moved->SetAnchoredPosition(position);
    // Later steps of the same frame, such as the change check in LateFrameUpdate, need the bounds
    // of the new place.
    UpdateBounds();
}

// ---- drags ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    speed = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    const std::optional<Vector2> cursor = ViewRect().ScreenToLocal(eventData.position);
    // Without a screen mapping the drag never starts, and OnDrag ignores the moves that follow.
    if (!cursor) return;
    pointerStart = *cursor;
    contentStart = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !isActiveAndEnabled() || !content) return;
    const std::optional<Vector2> cursor = ViewRect().ScreenToLocal(eventData.position);
    if (!cursor) return;
    UpdateBounds();
    // Measured from the drag's start, not added up frame by frame, so content held back at an edge
    // meets the pointer again at the same spot when it returns.
    Vector2 position = contentStart + (*cursor - pointerStart);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This brings the content fully back to the edge. Elastic then gives part of the pull back: an
    // offset of -100 in a view of 200 ends about 43 beyond the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging = false;
}

// ---- free movement ----

void ScrollRect::LateFrameUpdate() {
    if (!content) return;
    UpdateBounds();
    const float deltaSeconds = Time::unscaledDeltaTime();
    // A frame of no length is left out, as the drag speed is a division by it.
    if (deltaSeconds > 0) FreeMovement(deltaSeconds);
    const bool changed = !Same(viewBounds, previousViewBounds) ||
                         !Same(contentBounds, previousContentBounds) ||
                         !Same(content->anchoredPosition(), previousPosition);
    if (!changed) return;
    // Saved after FreeMovement, which needs the old position for the drag speed, and before the
    // event, so that a move made by a listener shows up as a change in the next frame.
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
    previousPosition = content->anchoredPosition();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::FreeMovement(float deltaSeconds) {
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging && (!Same(offset, Vector2::zero()) || !Same(speed, Vector2::zero()))) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float axisSpeed = speed[axis];
                // The target is the edge, since the offset is exactly what is missing to it.
                // SmoothDamp updates axisSpeed, so the spring takes over the speed of the release.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], axisSpeed,
                                                   elasticity, Mathf::Infinity, deltaSeconds);
                speed[axis] = std::fabs(axisSpeed) < 1 ? 0 : axisSpeed;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.135, a
                // speed of 1000 falls to about 367 after half a second, in however many frames.
                // Below 1 unit per second it is cut to 0, so the movement ends.
                speed[axis] *= std::pow(decelerationRate, deltaSeconds);
                if (std::fabs(speed[axis]) < 1) speed[axis] = 0;
                position[axis] += speed[axis] * deltaSeconds;
            } else {
                speed[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // contentBounds still describes the place before this step, so the planned move is
            // passed as the delta.
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // While dragged, the velocity follows the drag so that a release coasts on.
    if (dragging && inertia) {
        const Vector2 dragSpeed = (content->anchoredPosition() - previousPosition) / deltaSeconds;
        // Blending evens out jerky frames: at 0.02 seconds the speed goes a fifth of the way to
        // that of the drag.
        speed = Vector2::Lerp(speed, dragSpeed, deltaSeconds * 10);
    }
}

// ---- normalised position ----

float ScrollRect::NormalizedOn(int axis) {
    UpdateBounds();
    const float contentSize = contentBounds.size()[axis];
    const float viewSize = viewBounds.size()[axis];
    const float viewMin = viewBounds.position()[axis];
    const float contentMin = contentBounds.position()[axis];
    // Nothing is hidden here, and the division below would be by zero or nearly so.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1 : 0;
    // With the view at 0 to 100 and content at -50 to 250, this is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) return;
    UpdateBounds();
    const float hidden = contentBounds.size()[axis] - viewBounds.size()[axis];
    // The inverse of NormalizedOn: 0.25 with 200 hidden puts the content's min edge 50 before the
    // view's. The value is not clamped, so one outside 0 to 1 goes past the ends.
    const float wantedMin = viewBounds.position()[axis] - value * hidden;
    Vector2 position = moved->anchoredPosition();
    const float next = position[axis] + wantedMin - contentBounds.position()[axis];
    if (std::fabs(position[axis] - next) <= 0.01f) return;
    position[axis] = next;
    // Written straight to the content, so code can also scroll an axis that drags may not move.
    moved->SetAnchoredPosition(position);
    speed[axis] = 0;
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOn(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOn(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOn(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOn(1, value);
}

}  // namespace engine
