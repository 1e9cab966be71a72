#pragma once
// The ads library's small static helpers: the platform check, the test-advert
// and log switches of the current parameters, and the tablet test that picks
// the banner unit, and the address test of an advert configuration's
// download address.

#include <string_view>

class AdUtils final {
public:
    static constexpr std::string_view TAG = "[AdUtils] ";
    // Taken when the screen reports no density, so the inch size stays finite.
    static constexpr float kFallbackDpi = 170.0F;
    static constexpr float kTabletMinInches = 6.0F;  // a diagonal above this
    static constexpr int kTabletBannerWidth = 728;   // pixels; a width above this

    // The optional mediation SDK's own debug switches, reached by name.
    static constexpr std::string_view kMediationSdkClass = "Vexmo.Ads.Internal.HeyzapSdk";
    static constexpr std::string_view kDebugLogsSwitch = "ShowDebugLogs";
    static constexpr std::string_view kPartnerDebugLogsSwitch = "ShowPartnerDebugLogs";

public:
    // Reports a platform other than Android and iOS; stops nothing.
    static void CheckPlatform();
    static void SetDebugAdsSettings();
    static void SetLogSettings();

    [[nodiscard]] static float GetScreenInchSize();
    [[nodiscard]] static bool CanFitTabletBanner();
    [[nodiscard]] static bool IsTablet();
    // A well-formed absolute http or https address: the scheme, "://", a host
    // of letters, digits, dots and dashes with an optional numeric port, then
    // a path, query and fragment of address characters and whole %-escapes.
    [[nodiscard]] static bool IsWebAddress(std::string_view text) noexcept;

    AdUtils() = delete;
};
