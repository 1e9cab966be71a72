#pragma once
// The gun page's idle model rotation, as far as popups need it: the event
// that restarts it once a popup has closed.

#include "game/core/event_delegate.h"

class GunSelectionRotation {
public:
    static inline EventExtensions::EventDelegate<> RotationOn;

    static void ResetForTesting() noexcept { RotationOn.Clear(); }

    GunSelectionRotation() = delete;
};
