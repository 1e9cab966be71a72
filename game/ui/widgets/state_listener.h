#pragma once
// Reports that its object became active or inactive.

#include <functional>

#include "engine/core/component.h"

class StateListener final : public engine::Component {
public:
    void OnActivated() override {
        if (onEnable) onEnable();
    }
    void OnDeactivated() override {
        if (onDisable) onDisable();
    }

    std::function<void()> onEnable;
    std::function<void()> onDisable;
};
