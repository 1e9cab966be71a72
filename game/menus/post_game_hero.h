#pragma once
// The hunter model of the post-game page, posed for a win or a loss. The
// model, its gun and the hero camera are not built yet: the poses finish at
// once and only remember which one was asked for.

#include "engine/core/component.h"
#include "engine/core/routine.h"

class PostGameHero final : public engine::Component {
public:  // poses; the page waits for them to finish
    engine::Routine CreateWinHero() { return Pose(true); }
    engine::Routine CreateLoseHero() { return Pose(false); }

public:  // state
    bool isWinPose = false;

private:
    engine::Routine Pose(bool win) {
        isWinPose = win;
        co_return;
    }
};
