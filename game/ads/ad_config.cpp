/*
 * Converts the advert configuration between JSON text and its record, and evaluates the counter
 * conditions inside it. The field tables tie JSON keys to members, and both reading and writing go
 * through them. FromJson turns parse and type errors into AdConfigError. Conditions hand their
 * operator text to Compare, which alone decides what an operator means.
 */
#include "game/ads/ad_config.h"

#include "engine/base/json_fields.h"
#include "game/ads/logger.h"

using AdConfigCondition = AdConfig::SubConfigCondition;
using AdConfigCounter = AdConfig::Counter;
using AdConfigSub = AdConfig::SubConfig;
using AdConfigGroup = AdConfig::CountryGroup;

// The key strings are also the format of the stored copy: after a rename, the old key in a saved
// text is skipped as unknown and the member keeps its default. Contained types come before their
// containers, since an explicit specialization must be declared before anything instantiates it.
template <>
struct engine::JsonFields<AdConfigCondition> {
    using C = AdConfigCondition;
    static constexpr auto fields = std::make_tuple(
        Field("counterName", &C::counterName), Field("value", &C::value), Field("condition", &C::condition));
};

template <>
struct engine::JsonFields<AdConfigCounter> {
    using C = AdConfigCounter;
    static constexpr auto fields = std::make_tuple(
        Field("enabled", &C::enabled), Field("name", &C::name), Field("triggers", &C::triggers),
        Field("firstCounter", &C::firstCounter), Field("counter", &C::counter),
        Field("resetOnShow", &C::resetOnShow), Field("resetOnEntryShow", &C::resetOnEntryShow),
        Field("sessionOnly", &C::sessionOnly), Field("comparison", &C::comparison),
        Field("decrementedByRewardedVideo", &C::decrementedByRewardedVideo));
};

template <>
struct engine::JsonFields<AdConfigSub> {
    using C = AdConfigSub;
    static constexpr auto fields = std::make_tuple(
        Field("requiredCounters", &C::requiredCounters), Field("entryEnabled", &C::entryEnabled),
        Field("showTriggers", &C::showTriggers), Field("counters", &C::counters));
};

template <>
struct engine::JsonFields<AdConfigGroup> {
    using C = AdConfigGroup;
    static constexpr auto fields =
        std::make_tuple(Field("countries", &C::countries), Field("subconfigs", &C::subconfigs),
                        Field("defaultConfig", &C::defaultConfig));
};

template <>
struct engine::JsonFields<AdConfig> {
    using C = AdConfig;
    static constexpr auto fields = std::make_tuple(
        Field("id", &C::id), Field("remoteConfigUrl", &C::remoteConfigUrl),
        Field("mediationSwitch", &C::mediationSwitch), Field("appVersionNoAds", &C::appVersionNoAds),
        Field("maxAdContentRating", &C::maxAdContentRating), Field("remoteTimeout", &C::remoteTimeout),
        Field("snrTimeout", &C::snrTimeout), Field("snrIngameTimeout", &C::snrIngameTimeout),
        Field("snrRewardedTimeout", &C::snrRewardedTimeout),
        Field("customPrefsTimeout", &C::customPrefsTimeout), Field("countryGroups", &C::countryGroups));
};

AdConfig AdConfig::FromJson(std::string_view text) {
    try {
        const engine::Json json = engine::ParseJson(text);
        if (!json.is_object()) throw AdConfigError("The advert configuration is not a JSON object");
        // Starts from the member defaults, which absent keys leave in place. Being local, it is
        // simply dropped when the strict read throws, so the caller gets a whole record or none.
        AdConfig config;
        engine::FromJsonValue(json, config, engine::JsonReading::Strict);
        return config;
    } catch (const engine::JsonError& e) {
        throw AdConfigError(e.what());
    }
}

std::string AdConfig::ToJson(bool pretty) const {
    return engine::ToJson(*this, pretty ? engine::JsonStyle::Pretty : engine::JsonStyle::Compact);
}

// A missing operator becomes an empty view, matches none of the six and ends in the logged false.
// Left 3 and right 3 hold for ">=" but not for ">".
bool AdConfig::Compare(int left, const std::optional<std::string>& op, int right) {
    const std::string_view text = op ? std::string_view(*op) : std::string_view();
    if (text == ">") return left > right;
    if (text == ">=") return left >= right;
    if (text == "<=") return left <= right;
    if (text == "==") return left == right;
    if (text == "!=") return left != right;
    if (text == "<") return left < right;
    Logger::LogError(kTag, "Unsupported op: " + std::string(text));
    return false;
}

// The counter is the left operand: a stored 2 with ">=" and value 3 asks 2 >= 3 and does not hold.
bool AdConfig::SubConfigCondition::Holds(int counterValue) const {
    return Compare(counterValue, condition, value);
}

// A missing name or operator adds nothing; the default condition prints as "new>=0".
std::string AdConfig::SubConfigCondition::ToString() const {
    return counterName.value_or("") + condition.value_or("") + std::to_string(value);
}
