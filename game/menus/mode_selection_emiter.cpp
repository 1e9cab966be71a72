/*
 * Runs a single routine that spawns the ring effect at intervals; a start requested while the
 * object is inactive is held as a flag until OnActivated.
 */
#include "game/menus/mode_selection_emiter.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/core/global.h"

void ModeSelectionEmiter::OnActivated() {
    if (!isStartPending) return;
    isStartPending = false;
    emitting = StartRoutine(Emit());
}

void ModeSelectionEmiter::StartEmitting() {
    // Ending the earlier routine first keeps a repeated start from doubling the rings.
    StopEmitting();
    if (!gameObject().activeInHierarchy()) {
        isStartPending = true;
        return;
    }
    emitting = StartRoutine(Emit());
}

void ModeSelectionEmiter::StopEmitting() {
    isStartPending = false;
    if (emitting) StopRoutine(emitting);
    emitting = {};
}

engine::Routine ModeSelectionEmiter::Emit() {
    // Leaving the map page also ends the loop, at the check after the current wait.
    while (Global::ActivePage() == Global::MenuPages::Map) {
        if (circle != nullptr)
            engine::Instantiate(*circle, transform().position(), engine::Quaternion::identity());
        co_await engine::WaitSeconds(kIntervalSeconds);
    }
}
