#include "game/menus/mode_selection_emiter.h"

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/core/global.h"

void ModeSelectionEmiter::StartEmitting() {
    StopEmitting();
    emitting = StartRoutine(Emit());
}

void ModeSelectionEmiter::StopEmitting() {
    if (emitting) StopRoutine(emitting);
    emitting = {};
}

engine::Routine ModeSelectionEmiter::Emit() {
    while (Global::ActivePage() == Global::MenuPages::Map) {
        if (circle != nullptr)
            engine::Instantiate(*circle, transform().position(), engine::Quaternion::identity());
        co_await engine::WaitSeconds(kIntervalSeconds);
    }
}
