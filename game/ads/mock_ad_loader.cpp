/*
 * Imitates an advert request with a coroutine: FetchAd starts Load, which keeps the id in
 * requestedAds during the delay and then gives the callback the configured result.
 */
#include "game/ads/mock_ad_loader.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "game/ads/logger.h"

bool MockAdLoader::IsWaitingForAd(const std::string& id) const {
    return std::find(requestedAds.begin(), requestedAds.end(), id) != requestedAds.end();
}

void MockAdLoader::FetchAd(const std::string& id, Answer callback) {
    (void)StartRoutine(Load(id, std::move(callback)));
}

engine::Routine MockAdLoader::Load(std::string id, Answer callback) {
    if (IsWaitingForAd(id)) {
        Logger::LogWarning(LogTag(), "Already waiting for mock interstitial (" + id + "), ignoring request");
        // The ignored request's callback is not called.
        co_return;
    }
    requestedAds.push_back(id);
    // Real time: a paused or slowed game still gets its advert.
    for (float remaining = mockAdLoadDelay; remaining > 0; remaining -= engine::Time::unscaledDeltaTime()) {
        // With a delay of 1.0 and frames of 0.4, remaining goes 1.0, 0.6, 0.2, -0.2: three waits.
        co_await engine::NextFrame{};
    }
    // Removed before the callback, so the callback may fetch the same id again.
    std::erase(requestedAds, id);
    callback(id, mockAdRequestResult);
}
