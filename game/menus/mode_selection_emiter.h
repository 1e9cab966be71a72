#pragma once
// The map page's selection ring: while the map page is open it spawns a ring
// effect at its own place every 0.8 s; the ring removes itself.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Template;
}

class ModeSelectionEmiter final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // commands, from the page's scene set-up
    // While the ring's object is inactive (the page may be activated before
    // its children are) the start waits for the ring's own activation.
    void StartEmitting();
    void StopEmitting();

public:                                        // set up with the scene object
    const engine::Template* circle = nullptr;  // the ring effect

    static constexpr float kIntervalSeconds = 0.8f;

private:
    engine::Routine Emit();

    engine::Routine emitting;
    bool isStartPending = false;
};
