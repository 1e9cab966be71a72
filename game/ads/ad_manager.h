#pragma once
// The advert manager, as far as the special-offer popup needs it: whether a
// rewarded video is loaded and can be shown.

class AdManager final {
public:
    [[nodiscard]] static AdManager& Instance() noexcept;
    [[nodiscard]] bool IsRewardedVideoReady() const noexcept { return rewardedVideoReady; }

    bool rewardedVideoReady = false;  // set by the rewarded-video client

    static void ResetForTesting() noexcept { Instance() = AdManager{}; }
};
