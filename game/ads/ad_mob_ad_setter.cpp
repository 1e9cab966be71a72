/*
 * Passes advert calls on to AdMobManager through a reference taken once at construction and tested
 * again in each call. Fetching, showing and querying an interstitial pick the entry or the in-game
 * placement from isEntryMain at that moment; rewarded videos and banners do not depend on it.
 * Without a manager the queries answer false and the debug text reports nothing as loaded.
 */
#include "game/ads/ad_mob_ad_setter.h"

std::string CachedStatusText(bool isEntryMain, bool entryLoaded, bool ingameLoaded, bool rewardedLoaded) {
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    std::string text = "Cached:\n \\- ";
    if (isEntryMain) text += "[Main] ";
    text += std::string("Entry: ") + flag(entryLoaded) + "\n \\- ";
    // This test is the opposite of the one above, so the marker appears once: with the in-game
    // advert main and loaded, its line reads "[Main] Ingame: True".
    if (!isEntryMain) text += "[Main] ";
    text += std::string("Ingame: ") + flag(ingameLoaded) + "\n \\- Rewarded: " + flag(rewardedLoaded);
    return text;
}

AdMobAdSetter::AdMobAdSetter() {
    if (AdMobManager* manager = AdMobManager::Instance()) adMobManager = *manager;
}

void AdMobAdSetter::Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
                         std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
                         std::string_view bannerAdUnitId) {
    if (auto* m = adMobManager.Get()) {
        m->Init(appId, entryInterstitialAdUnitId, ingameInterstitialAdUnitId, rewardedVideoAdUnitId,
                bannerAdUnitId);
    }
}

void AdMobAdSetter::LoadBanner() {
    if (auto* m = adMobManager.Get()) m->LoadBanner();
}

void AdMobAdSetter::HideBanner() {
    if (auto* m = adMobManager.Get()) m->SetBannerVisibility(false);
}

void AdMobAdSetter::DestroyBanner() {
    if (auto* m = adMobManager.Get()) m->DestroyBanner();
}

void AdMobAdSetter::FetchInterstitial() {
    auto* m = adMobManager.Get();
    if (m == nullptr) return;
    // The flag is read per call: after an entry fetch and then the switch, ShowInterstitial tries
    // the in-game placement, not the one fetched here.
    if (isEntryMain) {
        m->CacheEntryInterstitial();
    } else {
        m->CacheInGameIntestitial();
    }
}

void AdMobAdSetter::ShowInterstitial() {
    auto* m = adMobManager.Get();
    if (m == nullptr) return;
    (void)(isEntryMain ? m->TryShowEntryInterstitialAd() : m->TryShowInGameInterstitialAd());
}

// Answers for the main placement alone: a cached in-game advert still gives false while the entry
// one is main and not cached.
bool AdMobAdSetter::IsInterstitialLoaded() {
    const auto* m = adMobManager.Get();
    if (m == nullptr) return false;
    return isEntryMain ? m->IsEntryInterstitialCached() : m->IsGameInterstitialCached();
}

void AdMobAdSetter::FetchRewardedVideo() {
    if (auto* m = adMobManager.Get()) m->RequestRewardedVideo();
}

void AdMobAdSetter::ShowRewardedVideo() {
    // The result is dropped, so a caller learns whether a video is ready from
    // IsRewardedVideoLoaded.
    if (auto* m = adMobManager.Get()) (void)m->TryShowRewardedVideo();
}

bool AdMobAdSetter::IsRewardedVideoLoaded() {
    const auto* m = adMobManager.Get();
    return m != nullptr && m->IsRewardedVideoLoaded();
}

std::string AdMobAdSetter::GetDebugString() {
    const auto* m = adMobManager.Get();
    if (m == nullptr) return CachedStatusText(isEntryMain, false, false, false);
    return CachedStatusText(isEntryMain, m->IsEntryInterstitialCached(), m->IsGameInterstitialCached(),
                            m->IsRewardedVideoLoaded());
}
