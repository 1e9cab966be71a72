#pragma once
// The enemy's sounds, as far as the controller plays them.

#include "engine/core/component.h"

class EnemySounds : public engine::Component {
public:  // playback
    virtual void PlayRandomRoarSound() {}
    virtual void PlayDeathSound() {}
    virtual void PlayHitSound() {}
};
