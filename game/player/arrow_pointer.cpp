/*
 * Stores the arrow's target and keeps its hidden and timer flags, nothing more.
 */
#include "game/player/arrow_pointer.h"

#include "engine/core/transform.h"

void ArrowPointer::SetupArrow(engine::Transform& value) {
    target = &value;
    hidden = false;
}

void ArrowPointer::StartTimer() {
    timerRunning = true;
}

void ArrowPointer::HideArrow() {
    hidden = true;
    timerRunning = false;
}
