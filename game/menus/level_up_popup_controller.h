#pragma once
// The level-up popup, as far as the experience bar needs it: the action run
// once the player has claimed the popup's reward.

#include <functional>

class LevelUpPopupController {
public:
    static inline std::function<void()> onClaim;

    LevelUpPopupController() = delete;
};
