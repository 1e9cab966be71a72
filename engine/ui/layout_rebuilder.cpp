/*
 * Sizes and places a tree of rectangles from their fitters, vertical groups, layout elements and
 * texts. ForceRebuildLayoutImmediate runs three recursive walks, each relying on the sizes the one
 * before left in the rectangles themselves. PreferredWidth and PreferredHeight only compute: they
 * recurse into children whose size the group controls and read the present rectangle of the
 * others. The root may be resized by its own fitter, but no walk places it within its parent.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

template <class T>
T* Enabled(const Component& on) {
    T* found = on.GetComponent<T>();
    return found != nullptr && found->enabled() ? found : nullptr;
}

// Active children with a rectangle: what the passes walk.
std::vector<RectTransform*> RectChildren(const RectTransform& parent) {
    std::vector<RectTransform*> found;
    for (Transform* child : parent.transform().Children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        // A child without a rectangle is left out together with everything below it.
        if (auto* rect = child->GetComponent<RectTransform>()) found.push_back(rect);
    }
    return found;
}

// The children a group arranges.
std::vector<RectTransform*> LayoutChildren(const RectTransform& parent) {
    std::vector<RectTransform*> found = RectChildren(parent);
    // Only an enabled element can opt its child out; a disabled one leaves the child in the group.
    std::erase_if(found, [](RectTransform* child) {
        const auto* element = Enabled<LayoutElement>(*child);
        return element != nullptr && element->ignoreLayout;
    });
    return found;
}

// The width that controlled children get: a rectangle 200 wide with 20 of horizontal padding
// leaves 180.
float InnerWidth(const RectTransform& rect, const VerticalLayoutGroup& group) {
    return rect.rect().width - static_cast<float>(group.padding.horizontal());
}

void Widths(RectTransform& rect) {
    if (auto* fitter = Enabled<ContentSizeFitter>(rect);
        fitter != nullptr && fitter->horizontalFit == FitMode::PreferredSize) {
        // Must come before the group's step, which derives the children's width from this one.
        rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, LayoutRebuilder::PreferredWidth(rect));
    }
    if (auto* group = Enabled<VerticalLayoutGroup>(rect); group != nullptr && group->childControlWidth) {
        const float width = InnerWidth(rect, *group);
        for (RectTransform* child : LayoutChildren(rect))
            child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
    }
    // Last, because a child's own group needs that child's width. It walks RectChildren, so a
    // child that ignores its group still has its own subtree laid out.
    for (RectTransform* child : RectChildren(rect)) Widths(*child);
}

void Heights(RectTransform& rect) {
    // Children first: where a group does not control heights, the preferred height adds up the
    // children's present rectangles, so their own fitters must have run by then.
    for (RectTransform* child : RectChildren(rect)) Heights(*child);
    if (auto* group = Enabled<VerticalLayoutGroup>(rect); group != nullptr && group->childControlHeight) {
        for (RectTransform* child : LayoutChildren(rect)) {
            child->SetSizeWithCurrentAnchors(RectAxis::Vertical, LayoutRebuilder::PreferredHeight(*child));
        }
    }
    if (auto* fitter = Enabled<ContentSizeFitter>(rect);
        fitter != nullptr && fitter->verticalFit == FitMode::PreferredSize) {
        rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, LayoutRebuilder::PreferredHeight(rect));
    }
}

// After every size is final, so that a parent growing later cannot move
// children it has already placed.
void Positions(RectTransform& rect) {
    if (auto* group = Enabled<VerticalLayoutGroup>(rect)) {
        auto top = static_cast<float>(group->padding.top);
        for (RectTransform* child : LayoutChildren(rect)) {
            // Read before the two calls below, since each sets a size along with the inset; an
            // uncontrolled size has to be handed back as it was.
            const Rect size = child->rect();
            const float width = group->childControlWidth ? InnerWidth(rect, *group) : size.width;
            child->SetInsetAndSizeFromParentEdge(RectEdge::Left, static_cast<float>(group->padding.left),
                                                 width);
            child->SetInsetAndSizeFromParentEdge(RectEdge::Top, top, size.height);
            // With top padding 10, spacing 5 and heights 30 and 20, the children start at 10 and
            // 45.
            top += size.height + group->spacing;
        }
    }
    for (RectTransform* child : RectChildren(rect)) Positions(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Widths(root);
    Heights(root);
    Positions(root);
}

float LayoutRebuilder::PreferredWidth(const RectTransform& element) {
    // Zero counts as set; only a negative value falls through to the content. A set value wins
    // even when the text or the group would need more.
    if (const auto* own = Enabled<LayoutElement>(element); own != nullptr && own->preferredWidth >= 0)
        return own->preferredWidth;
    float width = 0;
    if (const auto* text = Enabled<Text>(element)) width = text->preferredWidth();
    if (const auto* group = Enabled<VerticalLayoutGroup>(element)) {
        float widest = 0;
        for (const RectTransform* child : LayoutChildren(element)) {
            // A child whose width the group does not control counts with its present width,
            // whatever it would prefer.
            widest =
                std::max(widest, group->childControlWidth ? PreferredWidth(*child) : child->rect().width);
        }
        // The larger need wins: text 120 wide against a widest child of 90 plus 20 of padding
        // gives 120, not 110.
        width = std::max(width, widest + static_cast<float>(group->padding.horizontal()));
    }
    return width;
}

// Outside a rebuild the answer reflects the rectangles as they stand, because uncontrolled
// children are measured by their present height.
float LayoutRebuilder::PreferredHeight(const RectTransform& element) {
    if (const auto* own = Enabled<LayoutElement>(element); own != nullptr && own->preferredHeight >= 0)
        return own->preferredHeight;
    float height = 0;
    if (const auto* text = Enabled<Text>(element)) height = text->preferredHeight();
    if (const auto* group = Enabled<VerticalLayoutGroup>(element)) {
        const std::vector<RectTransform*> children = LayoutChildren(element);
        auto sum = static_cast<float>(group->padding.vertical());
        for (const RectTransform* child : children) {
            sum += group->childControlHeight ? PreferredHeight(*child) : child->rect().height;
        }
        // Spacing lies between children only: padding 20, three children of 30 and spacing 5 give
        // 20 + 90 + 10 = 120. The check keeps the unsigned size() - 1 from wrapping round when
        // there are no children.
        if (!children.empty()) sum += group->spacing * static_cast<float>(children.size() - 1);
        height = std::max(height, sum);
    }
    return height;
}

}  // namespace engine
