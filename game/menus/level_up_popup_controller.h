#pragma once
// The rank-up popup's behaviour: the claim (its button, and the back key
// through the popup's custom close action) shows the rank's two rewards, which
// the rank-up paid with the rank, closes the popup and then either continues the experience bar into the
// next rank-up or ends the post-game completion. The popup view itself is
// the popup manager's fixed "LevelUp" popup.

#include <functional>

#include "game/data/player_rank.h"

class LevelUpPopupController {
public:  // the popup's operations
    // When the popup is shown: the rank record it pays, the level-up sound.
    static void Enable();
    static void RunAnimation();
    // Reward 1 is in diamonds (its id only picks the left icon); reward 2 is
    // the usable item rewardID2 - 4, shown arriving on the item bar.
    static void ClaimReward();
    // After the popup has closed.
    static void OnClaimed();

public:  // state
    static inline PlayerRank rank;
    // The continuation after a claim: the bar's next fill, set by the bar.
    static inline std::function<void()> onClaim;

    static void ResetForTesting() noexcept {
        rank = {};
        onClaim = nullptr;
    }

    LevelUpPopupController() = delete;
};
