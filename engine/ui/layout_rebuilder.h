#pragma once
// Brings the layout of a UI subtree up to date, in three passes:
//   1. widths, top-down: a fitter sets its own width, then a group the widths
//      of the children it controls;
//   2. heights, bottom-up: children first (so text wraps at its final width),
//      then a group the heights it controls, then a fitter its own height;
//   3. positions, top-down: each group places its children.
// Preferred sizes: a LayoutElement's value when set; otherwise the largest of
// the object's Text (its preferred size, text.h) and its group (padding,
// plus the children: the widest for width; the sum with spacing for height).
// An element with neither prefers 0. Disabled layout components count as
// absent.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    [[nodiscard]] static float PreferredWidth(const RectTransform& element);
    [[nodiscard]] static float PreferredHeight(const RectTransform& element);

    LayoutRebuilder() = delete;
};

}  // namespace engine
