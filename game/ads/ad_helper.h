#pragma once
// The ads library's advert settings that outlive a run (the mediation
// source, the advert content filter, the application versions without
// adverts), each cached here and flushed to the stored settings when set;
// the player's age and content filter from a birth date; the two optional
// tags every advert request carries; and the connectivity test.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "game/ads/ad_parameters.h"

class AdHelper final {
public:
    enum class MediationSource { heyzap = 0, adMob = 1 };
    enum class AdContentFiltering { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

    static constexpr std::string_view kMediationSourceKey = "mediationSource";
    static constexpr std::string_view kAdContentFilteringKey = "adContentFiltering";
    static constexpr std::string_view kAppVersionNoAdsKey = "appVersionNoAds";

public:  // stored settings; each read refreshes its cache, each write flushes at once
    // heyzap only for the exact text "heyzap"; anything else, none included, is adMob.
    [[nodiscard]] static MediationSource MediationSrc();
    static void SetMediationSrc(MediationSource source);
    // The member name in any letter case; another text keeps the cached value.
    [[nodiscard]] static AdContentFiltering AdContentFilteringVal();
    static void SetAdContentFilteringVal(AdContentFiltering filter);
    // Comma-separated version codes; empty and unreadable pieces are skipped,
    // rather than read as a version 0 that could match by accident.
    [[nodiscard]] static const std::vector<int>& AppVersionNoAds();
    static void SetAppVersionNoAds(std::vector<int> versions);

public:  // the age gate
    // Whole years from the birth date to today; a birthday today counts.
    [[nodiscard]] static int DateToAge(const engine::DateTime& birthDate);
    // The age the filter is computed from: "user_age" the age itself,
    // "content_rating" the rating's age, "custom_age" the configuration's
    // DefaultAge, anything else 3.
    [[nodiscard]] static int AgeSelector(std::string_view scenario, int age);
    // 6 or less G, 7 to 11 PG, 12 to 15 T, 16 or more MA.
    [[nodiscard]] static AdContentFiltering AgeToAdmobFilter(int age) noexcept;
    // Stores the age and the content filter of that birth date.
    static void SetAgeFilter(const engine::DateTime& birthDate);
    // The age of the application's rating: the age-gate configuration's letter
    // when it is a known one, else the parameters' letter, else "E".
    [[nodiscard]] static int ApplicationRatingAge();

public:  // request tags; none: the request carries no such tag
    [[nodiscard]] static std::optional<bool> GetTagForChildDirectedTreatmentVal();
    [[nodiscard]] static std::optional<bool> Gettag_for_under_age_of_consentVal();

public:  // queries
    // The connectivity test of the current parameters; without one, not connected.
    [[nodiscard]] static bool IsConnected() {
        return AdParameters::current.isConnected && AdParameters::current.isConnected();
    }
    [[nodiscard]] static std::string_view Name(AdContentFiltering filter) noexcept;

public:
    static inline bool testModeEnabled = false;          // NOLINT: test adverts requested
    static inline std::vector<std::string> testDevices;  // NOLINT: devices sent with requests in test mode
    static inline bool currentAppVersionNoAds = false;   // NOLINT: adverts off for the run

    static void ResetForTesting() noexcept;
    AdHelper() = delete;

private:
    static inline MediationSource mediationSource = MediationSource::adMob;
    static inline AdContentFiltering adContentFiltering = AdContentFiltering::None;
    static inline std::vector<int> appVersionNoAds;
};
