#pragma once
// The post-game page, as far as the experience bar's rank-up hand-over needs
// it: the next rank's values and whether the page still animates. The page
// itself belongs to the menus.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PostGameController final : public engine::Component {
public:
    static inline engine::Ref<PostGameController> instance;

    bool animInProgress = false;
    // The next rank's values; another rank-up follows when experience −
    // levelTotalXP ≥ xpToGain.
    int xpToGain = 0;
    int levelTotalXP = 0;
};
