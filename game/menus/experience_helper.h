#pragma once
// The rank-up after a mission, as far as the experience bar hands over to
// it: waits while the post-game page animates, then raises the rank. The
// popup, the analytics, the energy refill and the rank text are the menus'.

#include "engine/core/routine.h"

class ExperienceHelper {
public:
    static engine::Routine LevelUp();

    ExperienceHelper() = delete;
};
