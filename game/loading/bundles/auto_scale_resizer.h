#pragma once
// Scales an object by how much the screen's aspect ratio exceeds the ratio
// it was authored for, once, at creation or when it first runs.

#include "engine/core/component.h"
#include "game/core/device.h"

namespace Vexmo::Helpers {

class AutoScaleResizer final : public engine::Component {
public:
    enum class EPriority { atCreation = 0, atFirstRun = 1 };
    enum class Axisy { all = 0, vertical = 1, horizontal = 2 };

public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;

public:  // commands and queries
    void Resize();
    [[nodiscard]] float GetBaseRatio() const noexcept;

    EPriority priority = EPriority::atCreation;
    bool done = false;
    Axisy axis = Axisy::all;
    bool destroyIfDone = false;
    ScreenRatio baseRatio = ScreenRatio::RatioUnset;
};

}  // namespace Vexmo::Helpers
