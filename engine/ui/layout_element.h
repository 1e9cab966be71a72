#pragma once
// Overrides of what a layout group reads of one child: its preferred size
// (negative: not set, the child's own content decides) and whether the group
// leaves it alone.

#include "engine/core/component.h"

namespace engine {

class LayoutElement final : public Component {
public:  // set-up
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine
