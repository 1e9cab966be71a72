#pragma once
// The ads library's sample application: its loader, menu, paddle game and
// advert-network test scenes, loaded by name, none reached from the game; and
// its rewarded-video button "InstantVideo".

namespace content {

inline constexpr const char* kAdsSampleLoaderScene = "LoaderSceneExample";
inline constexpr const char* kAdsSampleMenuScene = "MenuSceneExample";
inline constexpr const char* kAdsSampleGameScene = "GameSceneExample";
inline constexpr const char* kAdsSampleAdMobTestScene = "AdMobTest";
inline constexpr const char* kAdsSampleHeyzapTestScene = "HeyzapTest";
// The sample's rewarded-video button, which a menu scene started on its own places.
inline constexpr const char* kInstantVideoTemplate = "InstantVideo";
// The sample's advert configuration, as a device holds it once downloaded.
inline constexpr const char* kAdsSampleConfig = "tools/ads-sample/AdConfig.json";

}  // namespace content
