/*
 * Plays out interstitial and rewarded adverts without an SDK. A fetch goes through the loader
 * component, whose answer sets a loaded flag and then raises the matching hub event. A show spawns
 * a MockAd object that draws itself and reports back through AdClosed, which clears the flags and
 * tells the hub. SetParent and Init have to run before the first fetch, as they supply the loader,
 * the hub and the unit ids.
 */
#include "game/ads/mock_ad_setter.h"

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_mob_ad_setter.h"
#include "game/ads/logger.h"
#include "game/ads/mock_ad.h"

void MockAdSetter::SetParent(engine::GameObject& parent) {
    listener = parent.GetComponent<AdsListener>();
    engine::GameObject& loader = engine::GameObject::Create("MockAdLoader");
    loader.transform().SetParent(&parent.transform());
    adLoader = loader.AddComponent<MockAdLoader>();
}

void MockAdSetter::Init(std::string_view /*appId*/, std::string_view entryInterstitialAdUnitId,
                        std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
                        std::string_view /*bannerAdUnitId*/) {
    entryId = std::string(entryInterstitialAdUnitId);
    ingameId = std::string(ingameInterstitialAdUnitId);
    rewardedId = std::string(rewardedVideoAdUnitId);
}

void MockAdSetter::WarnBanner() {
    Logger::LogWarning(kLogTag, "Mock banners arent supported");
}

void MockAdSetter::FetchInterstitial() {
    auto* loader = adLoader.Get();
    if (loader == nullptr) return;
    // The unit is picked when the request starts, but the answer is matched by id. If the main
    // unit switches to ingame while an entry load waits, the answer still sets entryLoaded, and
    // IsInterstitialLoaded, now reading ingameLoaded, is unaffected.
    loader->FetchAd(MainId(), [this](const std::string& id, bool ok) {
        if (id == entryId) {
            entryLoaded = ok;
        } else if (id == ingameId) {
            ingameLoaded = ok;
        }
        // The flag is already set here, so a handler that asks IsInterstitialLoaded sees the new
        // state.
        auto* hub = listener.Get();
        if (hub == nullptr) return;
        if (ok) {
            hub->OnInterstitialReceived();
        } else {
            hub->OnInterstitialReceiveFailed();
        }
    });
}

void MockAdSetter::ShowInterstitial() {
    if (IsInterstitialLoaded()) ShowAd(MainId(), false);
}

void MockAdSetter::FetchRewardedVideo() {
    auto* loader = adLoader.Get();
    if (loader == nullptr) return;
    loader->FetchAd(rewardedId, [this](const std::string&, bool ok) {
        rewardedLoaded = ok;
        auto* hub = listener.Get();
        if (hub == nullptr) return;
        if (ok) {
            hub->OnRewardedVideoReceived();
        } else {
            hub->OnRewardedVideoReceiveFailed();
        }
    });
}

void MockAdSetter::ShowRewardedVideo() {
    if (rewardedLoaded) ShowAd(rewardedId, true);
}

std::string MockAdSetter::GetDebugString() {
    return CachedStatusText(isEntryMain, entryLoaded, ingameLoaded, rewardedLoaded);
}

void MockAdSetter::ShowAd(const std::string& id, bool isRewarded) {
    engine::GameObject& made = engine::GameObject::Create("MockAd");
    engine::DontDestroyOnLoad(made);
    MockAd& ad = made.AddComponent<MockAd>();
    ad.adId = id;
    ad.isRewarded = isRewarded;
    ad.setter = this;
}

void MockAdSetter::AdClosed(const std::string& id, bool result) {
    auto* hub = listener.Get();
    // Any id other than the rewarded one counts as an interstitial, whose result is ignored.
    if (id == rewardedId) {
        rewardedLoaded = false;
        if (hub == nullptr) return;
        if (result) {
            hub->OnRewardedVideoReceivedReward();
        } else {
            hub->OnRewardedVideoFailedReceiveReward();
        }
        // Dismissal comes after the reward outcome, so a listener knows the result by then.
        hub->OnRewardedVideoDismissed();
        return;
    }
    // Both flags drop whichever unit was shown: after closing the entry advert, a loaded ingame
    // one must be fetched again too.
    ingameLoaded = false;
    entryLoaded = false;
    if (hub != nullptr) hub->OnInterstitialDismissed();
}

void MockAd::DrawImmediateGui() {
    engine::GUI::depth = -1;
    // Copied, so the larger bold font does not reach other users of the skin's button style.
    engine::GUIStyle style = engine::GUI::skin().button;
    style.fontSize = 30;
    style.fontStyle = engine::FontStyle::Bold;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const engine::Rect screen(0, 0, width, height);
    if (!isRewarded) {
        if (engine::GUI::Button(screen, "This is an interstitial\nAd unit: " + adId, style)) Close(true);
        return;
    }
    engine::GUI::Box(screen, "This is a rewarded vid\nAd unit: " + adId, style);
    // On a 1000 by 500 screen, Success covers x 0 to 500 and Failure x 500 to 1000, both 100 high.
    if (engine::GUI::Button(engine::Rect(0, 0, width / 2, height / 5), "Success")) {
        Close(true);
    } else if (engine::GUI::Button(engine::Rect(width / 2, 0, width / 2, height / 5), "Failure")) {
        Close(false);
    }
}

void MockAd::Close(bool result) {
    // Reported before the object is destroyed, since adId belongs to this component.
    if (setter != nullptr) setter->AdClosed(adId, result);
    engine::Destroy(gameObject());
}
