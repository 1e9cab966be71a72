#pragma once
// The advert manager, as far as the special-offer popup and the start-up
// need it: whether a rewarded video is loaded and can be shown; the start-up's
// initialisation, its readiness reports and the loader's two marks.
//
// Until the ads library's manager exists, Init fills the parameters the age
// gate reads (the game's age-gate address, its rating letter "E" and the
// game's connectivity test), starts the age gate's configuration on the
// scene-surviving object "AdManager", and reports the manager ready and its
// initialisation finished at once: there are no adverts to wait for. The
// start-up waits for the age gate's configuration itself.

#include <string_view>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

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
    engine::Ref<engine::GameObject> managerObject;  // "AdManager", holding the age gate
    static constexpr const char* kObjectName = "AdManager";

private:
    void StartAgeTagManager();

public:
    static void ResetForTesting() noexcept {
        Instance() = AdManager{};
        tryEntry = false;
    }
};
