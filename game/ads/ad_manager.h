#pragma once
// The advert manager, as far as the special-offer popup and the start-up
// need it: whether a rewarded video is loaded and can be shown; the start-up's
// initialisation, its readiness reports and the loader's two marks.
//
// Until the ads library exists, Init configures the age gate with its
// default (off) and reports the manager ready and its initialisation
// finished at once: there are no adverts to wait for.

class AdManager final {
public:
    [[nodiscard]] static AdManager& Instance() noexcept;
    [[nodiscard]] bool IsRewardedVideoReady() const noexcept { return rewardedVideoReady; }

    bool rewardedVideoReady = false;  // set by the rewarded-video client

public:  // start-up
    void Init();
    [[nodiscard]] bool IsAgeTagManagerReady() const noexcept { return ageTagManagerReady; }
    [[nodiscard]] bool IsInitFinished() const noexcept { return initFinished; }
    void StartDelayedRequests() noexcept { delayedRequestsStarted = true; }
    void MarkSceneLoaded() noexcept { sceneLoaded = true; }
    void MarkLoaderFinished() noexcept { loaderFinished = true; }
    // Adverts are off for the whole run (an initialisation that never answered).
    void DisableAds() noexcept { adsEnabled = false; }

    // True while an entry interstitial shown for a start-up continuation runs.
    static inline bool tryEntry = false;

    bool initialized = false;
    bool ageTagManagerReady = false;
    bool initFinished = false;
    bool delayedRequestsStarted = false;
    bool sceneLoaded = false;
    bool loaderFinished = false;
    bool adsEnabled = true;

    static void ResetForTesting() noexcept {
        Instance() = AdManager{};
        tryEntry = false;
    }
};
