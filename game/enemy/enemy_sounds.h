#pragma once
// The enemy's sounds, as far as the controller plays them.

#include "engine/core/component.h"
#include "game/fx/sound/sound_enemy_manager.h"

class EnemySounds : public engine::Component {
public:  // playback
    virtual void PlayRandomRoarSound() {}
    virtual void PlayDeathSound() {}
    virtual void PlayHitSound() {}

public:  // scene data
    // The enemy's size group: which registry clips its players draw.
    SoundEnemyManager::soundGroup Sound = SoundEnemyManager::soundGroup::small;
};
