#pragma once
// The ads library's parameters: the game fills a record before it initialises
// the advert manager, which puts it in `current`. Until then `current` has
// every text empty and every flag false, so every check that reads it
// (test adverts, the log switch, delayed requests) answers false, and the
// library counts as offline.

#include <functional>
#include <string>

struct AdParameters {
    std::string appId;
    std::string entryInterstitialAdUnitId;
    std::string ingameInterstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    std::string phoneBannerAdUnitId;
    std::string tabletBannerAdUnitId;
    bool logsEnabled = false;      // debug logs of the optional mediation module
    bool debugAdsEnabled = false;  // test adverts (Android)
    bool delayInitialRequests = false;
    bool waitForConfigUrl = false;  // the configuration download waits for an address
    std::string ageTagConfigUrl;
    std::string applicationContentRating;  // the game's ESRB letter
    std::function<bool()> isConnected;     // none: not connected
    bool shouldWaitForAd = false;          // carried; nothing reads it
    bool disableVideo = false;             // carried; nothing reads it

    static AdParameters current;  // NOLINT: the record in force
    static void ResetForTesting() { current = {}; }
};
