#pragma once
// Sizes its own rectangle to its content's preferred size on the axes asked,
// whenever the layout is brought up to date (layout_rebuilder.h).

#include "engine/core/component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter final : public Component {
public:  // set-up
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
