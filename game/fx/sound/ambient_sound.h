#pragma once
// The ambient sound's start event, raised when a loading screen has opened on
// a scene whose ambient sounds should start. The ambient-sound component
// itself (which plays its sound on this event) comes with the sound set.

#include "game/core/event_delegate.h"

class AmbientSound final {
public:
    static inline EventExtensions::EventDelegate<> start;
    AmbientSound() = delete;
};
