#pragma once
// Reports that its object became active or inactive, to every handler added.

#include "engine/core/component.h"
#include "game/core/event_delegate.h"

class StateListener final : public engine::Component {
public:
    void OnActivated() override { onEnable.Fire(); }
    void OnDeactivated() override { onDisable.Fire(); }

    EventExtensions::EventDelegate<> onEnable;
    EventExtensions::EventDelegate<> onDisable;
};
