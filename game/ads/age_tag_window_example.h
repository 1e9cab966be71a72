#pragma once
// The age-gate window: shown by the start-up when the gate is on and no age
// is stored; it closes once the player has given a valid birth date.

#include "engine/core/component.h"
#include "game/core/event_delegate.h"

class AgeTagWindowExample final : public engine::Component {
public:  // commands
    // Activates the window and raises OnShown.
    void Show();
    // A valid age entered: stored, the window goes off, WindowClosed is raised.
    void Confirm(int age);

public:
    static inline EventExtensions::EventDelegate<> WindowClosed;
    static inline EventExtensions::EventDelegate<> OnShown;
    static void ResetForTesting() noexcept {
        WindowClosed.Clear();
        OnShown.Clear();
    }
};
