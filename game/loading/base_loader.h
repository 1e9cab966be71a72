#pragma once
// The stone loading screens, as far as others wait for them: the chain
// raised once a loading screen has closed.

#include "game/core/event_delegate.h"

class BaseLoader {
public:
    // A stone loading screen has closed (0.2 s after its close animation).
    static inline EventExtensions::EventDelegate<> onClosed;

    static void ResetForTesting() noexcept { onClosed.Clear(); }
};
