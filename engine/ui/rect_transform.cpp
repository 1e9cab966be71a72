/*
 * Works out a UI element's size, anchored position and screen mapping afresh on each call, from
 * the chain of transforms above it. rect() asks ParentRect for the parent's rectangle, which asks
 * its own parent in turn, until a screen-space root canvas or an object without a rectangle ends
 * the climb. Positions are read and written through AnchorReference, so the local position is the
 * one stored place. ScreenRect goes up by LocalToRoot and then to pixels; ScreenToLocal takes the
 * same steps backwards.
 */
#include "engine/ui/rect_transform.h"

#include <ranges>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Vector2 Xy(Vector3 v) noexcept {
    return {v.x, v.y};
}

// The topmost canvas at or above the object: nested canvases lay out and map
// through their root's space.
Canvas* TopCanvas(const GameObject& object) {
    // The climb does not stop at the first canvas: each later find replaces the earlier one, so
    // the outermost is left at the end.
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

const Transform& RootTransform(const GameObject& object) {
    if (const Canvas* canvas = TopCanvas(object)) return canvas->transform();
    const Transform* top = &object.transform();
    // Without a canvas, objects lacking a rectangle are passed over, so a rectangle above such a
    // gap still becomes the root. With none at all the object itself is the root.
    for (const Transform* t = top; t != nullptr; t = t->parent()) {
        if (t->GetComponent<RectTransform>() != nullptr) top = t;
    }
    return *top;
}

// The canvas whose screen mapping applies, when there is one that is drawn.
const Canvas* ScreenCanvas(const GameObject& object) {
    const Canvas* canvas = TopCanvas(object);
    // Only the topmost canvas is tested, so a nested canvas that is enabled does not help when the
    // root canvas is off.
    if (canvas == nullptr || !canvas->IsScreenSpace() || !canvas->isActiveAndEnabled()) return nullptr;
    return canvas;
}

Vector2 RootMin(const Canvas& canvas) {
    const auto* root = canvas.GetComponent<RectTransform>();
    return root != nullptr ? root->rect().position() : Vector2{};
}

}  // namespace

// ---- set-up ----

void RectTransform::SetAnchorMin(Vector2 value) {
    // Must be read before the anchor changes, as the reference point depends on it. In a parent
    // spanning x -100 to 100, with anchors and pivot at 0.5, local x 10 reads as 10. Moving the
    // min anchor to 0 puts the reference at -50, so the local x becomes -40 and anchoredPosition
    // is still 10.
    const Vector2 kept = anchoredPosition();
    minAnchor = value;
    SetAnchoredPosition(kept);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    const Vector2 kept = anchoredPosition();
    maxAnchor = value;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 value) {
    const Vector2 kept = anchoredPosition();
    pivotPoint = value;
    SetAnchoredPosition(kept);
}

// ---- position and size ----

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    // An empty rectangle puts the reference point at the origin and makes the element's size plain
    // sizeDelta.
    if (parent == nullptr) return {};
    const auto* parentRect = parent->GetComponent<RectTransform>();
    return parentRect != nullptr ? parentRect->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 anchor = minAnchor + Vector2::Scale(maxAnchor - minAnchor, pivotPoint);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

bool RectTransform::IsDrivenByCanvas() const {
    const auto* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsScreenSpace() && canvas->isRootCanvas();
}

Vector2 RectTransform::anchoredPosition() const {
    return Xy(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Vector2 local = AnchorReference() + value;
    // Only x and y belong to the layout; the depth is carried over.
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

Rect RectTransform::rect() const {
    // Here anchors, pivot and sizeDelta have no say. A screen 1920 pixels wide at scale factor 2
    // gives a width of 960 and an x of -480.
    if (IsDrivenByCanvas()) {
        const float scale = GetComponent<Canvas>()->scaleFactor();
        const float width = static_cast<float>(Screen::width()) / scale;
        const float height = static_cast<float>(Screen::height()) / scale;
        return {-width * 0.5f, -height * 0.5f, width, height};
    }
    // With a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 380; a pivot of
    // 0.5 then puts the left edge at -190.
    const Vector2 size = Vector2::Scale(ParentRect().size(), maxAnchor - minAnchor) + sizeDelta;
    return {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    // The size formula of rect() solved for sizeDelta: for a size of 300 in a parent 400 wide with
    // anchors 0 and 1 it stores -100.
    sizeDelta[i] = size - ParentRect().size()[i] * (maxAnchor[i] - minAnchor[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    // Since y points up, Top is the far end of its axis, as Right is.
    const bool farEdge = edge == RectEdge::Top || edge == RectEdge::Right;
    const int i = vertical ? 1 : 0;
    Vector2 position = anchoredPosition();
    minAnchor[i] = farEdge ? 1.0f : 0.0f;
    // With both anchors on the same edge the parent's size drops out, so sizeDelta is the size
    // itself.
    maxAnchor[i] = minAnchor[i];
    sizeDelta[i] = size;
    // The pivot's distance from the edge, negative when measured back from the far one. Inset 10,
    // size 50 and pivot 0.5 give 35 from the left and -35 from the right.
    position[i] = farEdge ? -inset - size * (1 - pivotPoint[i]) : inset + size * pivotPoint[i];
    // Written last, so that the reference point is taken from the new anchors. The other axis gets
    // back the value read above and stays put.
    SetAnchoredPosition(position);
}

// ---- root space and the screen ----

Canvas* RectTransform::rootCanvas() const {
    return TopCanvas(gameObject());
}

Vector2 RectTransform::LocalToRoot(Vector2 local) const {
    const Transform& root = RootTransform(gameObject());
    // Each step scales before it adds the position. The loop stops short of the root, whose own
    // position and scale are no part of root space.
    for (const Transform* t = &transform(); t != nullptr && t != &root; t = t->parent()) {
        local = Xy(t->localPosition()) + Vector2::Scale(Xy(t->localScale()), local);
    }
    return local;
}

Vector2 RectTransform::ScaleInRoot() const {
    const Transform& root = RootTransform(gameObject());
    Vector2 scale = Vector2::one();
    for (const Transform* t = &transform(); t != nullptr && t != &root; t = t->parent()) {
        scale = Vector2::Scale(scale, Xy(t->localScale()));
    }
    return scale;
}

std::optional<Rect> RectTransform::ScreenRect() const {
    const Canvas* canvas = ScreenCanvas(gameObject());
    if (canvas == nullptr) return std::nullopt;
    const Rect local = rect();
    const Vector2 origin = RootMin(*canvas);
    const float scale = canvas->scaleFactor();
    // Taking off the root's min corner makes the bottom-left pixel 0: with an origin of -480 and
    // scale 2, root x 0 becomes pixel 960.
    const Vector2 a = (LocalToRoot(local.position()) - origin) * scale;
    const Vector2 b = (LocalToRoot({local.xMax(), local.yMax()}) - origin) * scale;
    // A negative scale on the way flips the corners.
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x),
                            Mathf::Max(a.y, b.y));
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Canvas* canvas = ScreenCanvas(gameObject());
    if (canvas == nullptr) return std::nullopt;
    Vector2 point = screenPoint / canvas->scaleFactor() + RootMin(*canvas);
    const Transform& root = RootTransform(gameObject());
    std::vector<const Transform*> chain;
    // Collected from the element upwards, but the steps have to be undone from the root down,
    // hence the list.
    for (const Transform* t = &transform(); t != nullptr && t != &root; t = t->parent()) chain.push_back(t);
    // Down from the root: undo each step's position, then its scale.
    for (const Transform* step : std::ranges::reverse_view(chain)) {
        const Vector2 scale = Xy(step->localScale());
        if (scale.x == 0 || scale.y == 0) return std::nullopt;
        const Vector2 offset = point - Xy(step->localPosition());
        point = {offset.x / scale.x, offset.y / scale.y};
    }
    return point;
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
