#pragma once
// The advert configuration: one JSON document of global settings and country
// groups. A group serves the device locale; inside it one sub-configuration is
// picked by the player's advert counters and says whether the entry
// interstitial is allowed, at which show triggers an in-game interstitial may
// come and which counters exist. A parsed record is shared and never changed.
//
// The JSON keys are the field names, case and all. Reading skips unknown keys,
// keeps the defaults below for absent ones, and lets a present key replace its
// default whole. A value of another JSON type fails the whole read, null
// included where a list, a number or a flag is expected; a text takes null as
// none. So the lists that selection and counting walk are always there.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class AdConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdConfig {
public:
    struct SubConfigCondition {
        std::optional<std::string> counterName = "new";  // a counter never made reads 0
        int value = 0;
        std::optional<std::string> condition = ">=";

        // The stored value of the counter compared with `value`.
        [[nodiscard]] bool Holds(int counterValue) const;
        // "session>=3": name, operator and value with nothing between.
        [[nodiscard]] std::string ToString() const;
    };

    struct Counter {
        bool enabled = true;
        std::optional<std::string> name;  // counters of one name share their stored value
        std::vector<std::string> triggers;
        int firstCounter = 0;  // threshold until the run's first in-game interstitial
        int counter = 0;       // threshold after it
        bool resetOnShow = false;
        bool resetOnEntryShow = false;
        bool sessionOnly = false;
        std::optional<std::string> comparison = ">=";
        bool decrementedByRewardedVideo = false;
    };

    struct SubConfig {
        std::vector<SubConfigCondition> requiredCounters;  // empty: always holds
        bool entryEnabled = false;
        std::vector<std::string> showTriggers;
        std::vector<Counter> counters;
    };

    struct CountryGroup {
        std::vector<std::string> countries{"all"};  // "xx-XX" locales; "all" serves every one
        std::vector<SubConfig> subconfigs;
        std::optional<SubConfig> defaultConfig = SubConfig{};  // null in the document: no default
    };

    static constexpr std::string_view kTag = "[AdConfig] ";

public:  // text form
    // Throws AdConfigError when the text is not JSON, is not an object, or holds
    // a value of the wrong type; nothing is half read.
    [[nodiscard]] static AdConfig FromJson(std::string_view text);
    // Every field, none as null: the compact form is the stored copy.
    [[nodiscard]] std::string ToJson(bool pretty) const;

public:  // queries
    [[nodiscard]] bool HasConfigUrl() const noexcept { return remoteConfigUrl && !remoteConfigUrl->empty(); }
    // `left` <op> `right` for the six operators; any other text, or none, does
    // not hold and is reported as "Unsupported op: " each time.
    [[nodiscard]] static bool Compare(int left, const std::optional<std::string>& op, int right);

public:
    std::optional<std::string> id;  // for log and debug texts
    std::optional<std::string> remoteConfigUrl;
    std::optional<std::string> mediationSwitch;
    std::vector<int> appVersionNoAds;  // version codes without any adverts
    std::optional<std::string> maxAdContentRating;
    int remoteTimeout = 5;  // seconds, each of these
    int snrTimeout = 5;
    int snrIngameTimeout = 5;
    int snrRewardedTimeout = 5;
    int customPrefsTimeout = 60;
    std::vector<CountryGroup> countryGroups;  // in priority order
};
