/*
 * Keeps advert settings in static caches backed by the stored preferences, and turns a birth date
 * into an advert content filter. SetAgeFilter drives the second part: it computes and stores the
 * age, compares it with the application's rating age, lets the age-gate configuration name a
 * scenario for that outcome, and stores the filter for the age the scenario selects. The request
 * tags don't use that filter; they compare the stored age with their own configured limits when
 * asked.
 */
#include "game/ads/ad_helper.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/app/prefs.h"
#include "engine/base/strings.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/static_reset.h"

namespace {

using Filter = AdHelper::AdContentFiltering;

// Used in both directions, to parse the stored text and to write it. A filter added to the enum
// needs a row here, or Name would store it as "None".
constexpr std::array<std::pair<Filter, std::string_view>, 5> kFilterNames{
    {{Filter::None, "None"}, {Filter::G, "G"}, {Filter::PG, "PG"}, {Filter::T, "T"}, {Filter::MA, "MA"}}};

// Falls in the lowest band of AgeToAdmobFilter, so an unknown scenario leads to the strictest
// rating, G.
constexpr int kUnknownScenarioAge = 3;

// The whole piece must be a number that fits an int: "12" gives 12, while "12a", an empty piece or
// an overflow gives none. Leading spaces are refused too, so the caller trims first.
std::optional<int> ReadInt(std::string_view piece) {
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

// Tagged while the stored age is within the limit; no age yet counts as a child.
std::optional<bool> TagFor(int limit) {
    // A limit of -1 leaves the tag out of the request, which differs from sending it as false.
    if (limit == -1) return std::nullopt;
    if (!AgeTagManager::GetCurrentConfig().SystemEnabled) return std::nullopt;
    // The limit is inclusive: with 12, an age of 12 gives true and 13 gives false.
    return AgeTagManager::GetAge() <= limit;
}

}  // namespace

static const StaticReset kReset{"AdHelper", &AdHelper::ResetForTesting};

// Resets the memory side only. The stored preferences stay, so the next read of a setting can
// bring its old value back.
void AdHelper::ResetForTesting() noexcept {
    testModeEnabled = false;
    testDevices.clear();
    currentAppVersionNoAds = false;
    mediationSource = MediationSource::adMob;
    adContentFiltering = AdContentFiltering::None;
    appVersionNoAds.clear();
}

AdHelper::MediationSource AdHelper::MediationSrc() {
    mediationSource = engine::Prefs::GetString(kMediationSourceKey) == "heyzap" ? MediationSource::heyzap
                                                                                : MediationSource::adMob;
    return mediationSource;
}

void AdHelper::SetMediationSrc(MediationSource source) {
    mediationSource = source;
    engine::Prefs::SetString(kMediationSourceKey, source == MediationSource::heyzap ? "heyzap" : "adMob");
    engine::Prefs::Save();
}

AdHelper::AdContentFiltering AdHelper::AdContentFilteringVal() {
    const std::string stored = engine::Prefs::GetString(kAdContentFilteringKey);
    for (const auto& [filter, name] : kFilterNames) {
        if (engine::EqualsIgnoreCase(stored, name)) adContentFiltering = filter;
    }
    return adContentFiltering;
}

void AdHelper::SetAdContentFilteringVal(AdContentFiltering filter) {
    adContentFiltering = filter;
    engine::Prefs::SetString(kAdContentFilteringKey, Name(filter));
    engine::Prefs::Save();
}

const std::vector<int>& AdHelper::AppVersionNoAds() {
    // The result refers to this shared cache, so a later read or write changes what an earlier
    // caller still holds. A caller that needs a lasting list must copy it.
    appVersionNoAds.clear();
    for (const std::string& piece : engine::Split(engine::Prefs::GetString(kAppVersionNoAdsKey), ',')) {
        // Older builds wrote a comma after every code: the empty piece at the end is no version.
        if (const std::optional<int> version = ReadInt(engine::Trim(piece)))
            appVersionNoAds.push_back(*version);
    }
    return appVersionNoAds;
}

void AdHelper::SetAppVersionNoAds(std::vector<int> versions) {
    appVersionNoAds = std::move(versions);
    std::string text;
    // Reads the member, since the parameter has been moved from. The versions 12 and 15 become
    // "12,15"; an empty list stores an empty text, which reads back as no versions.
    for (const int version : appVersionNoAds) {
        if (!text.empty()) text += ',';
        text += std::to_string(version);
    }
    engine::Prefs::SetString(kAppVersionNoAdsKey, text);
    engine::Prefs::Save();
}

// Takes the difference in years, less one while this year's birthday is still ahead. With a
// difference of 13 and a birthday on 20 June, 19 June gives 12 and 20 June gives 13. A birth date
// in a future year gives a negative age, which the filter treats as G.
int AdHelper::DateToAge(const engine::DateTime& birthDate) {
    const engine::DateTime today = engine::DateTime::Today();
    int years = today.Year() - birthDate.Year();
    if (today.Month() < birthDate.Month()) {
        --years;
    } else if (today.Month() == birthDate.Month() && today.Day() < birthDate.Day()) {
        --years;
    }
    return years;
}

int AdHelper::AgeSelector(std::string_view scenario, int age) {
    if (scenario == "user_age") return age;
    if (scenario == "content_rating") return ApplicationRatingAge();
    if (scenario == "custom_age") return AgeTagManager::GetCurrentConfig().DefaultAge;
    return kUnknownScenarioAge;
}

AdHelper::AdContentFiltering AdHelper::AgeToAdmobFilter(int age) noexcept {
    if (age <= 6) return AdContentFiltering::G;
    if (age <= 11) return AdContentFiltering::PG;
    if (age <= 15) return AdContentFiltering::T;
    return AdContentFiltering::MA;
}

void AdHelper::SetAgeFilter(const engine::DateTime& birthDate) {
    const int age = DateToAge(birthDate);
    AgeTagManager::SetAge(age);
    const int ratingAge = ApplicationRatingAge();
    const char* comparison = age < ratingAge ? "age<rating" : age == ratingAge ? "age=rating" : "age>rating";
    const std::optional<std::string> scenario = AgeTagManager::GetCurrentConfig().ScenarioFor(comparison);
    // With age 10 and a rating age of 13 the key is "age<rating": the scenario "user_age" then
    // gives PG, and "content_rating" gives T. No scenario for the key becomes an empty name, hence
    // age 3 and G.
    SetAdContentFilteringVal(AgeToAdmobFilter(AgeSelector(scenario.value_or(""), age)));
}

int AdHelper::ApplicationRatingAge() {
    if (const std::optional<int> age = AgeTagManager::esrbToAge(AgeTagManager::GetCurrentConfig().ESRB))
        return *age;
    // When neither letter is known the rating age is 0, so a player of 1 or more compares as
    // "age>rating".
    return AgeTagManager::esrbToAge(AdParameters::current.applicationContentRating).value_or(0);
}

std::optional<bool> AdHelper::GetTagForChildDirectedTreatmentVal() {
    return TagFor(AgeTagManager::GetCurrentConfig().TagForChildDirectedTreatment);
}

std::optional<bool> AdHelper::Gettag_for_under_age_of_consentVal() {
    return TagFor(AgeTagManager::GetCurrentConfig().tag_for_under_age_of_consent);
}

std::string_view AdHelper::Name(AdContentFiltering filter) noexcept {
    for (const auto& [member, name] : kFilterNames) {
        if (member == filter) return name;
    }
    return "None";
}
