#pragma once
// Stacks the object's layout children (active children with a rectangle and
// without an ignoring LayoutElement, in sibling order) from the top edge
// down: `padding` inside the edges, `spacing` between children. Each child
// is anchored to the parent's top-left corner. With childControlWidth a child
// is as wide as the group inside its padding; with childControlHeight it is
// as high as its preferred height (layout_rebuilder.h), else it keeps its
// own. Spare height is not shared out; children are not centred.

#include "engine/core/component.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] constexpr int horizontal() const noexcept { return left + right; }
    [[nodiscard]] constexpr int vertical() const noexcept { return top + bottom; }
};

class VerticalLayoutGroup final : public Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // set-up
    RectOffset padding;
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
};

}  // namespace engine
