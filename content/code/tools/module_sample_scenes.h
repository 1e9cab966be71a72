#pragma once
// The module sample scenes: one scene per sample, loaded by name. None of
// them is reached from the game's own scenes.

namespace content {

inline constexpr const char* kRaterExampleScene = "RaterExample";
inline constexpr const char* kNotificationsExampleScene = "NotificationsExample";
inline constexpr const char* kPrivacyPolicyExampleScene = "PrivacyPolicyExample";
inline constexpr const char* kBundleDownloaderScene = "AssetBundleExample";
inline constexpr const char* kConnectivityExampleScene = "ConnectivityExample";

}  // namespace content
