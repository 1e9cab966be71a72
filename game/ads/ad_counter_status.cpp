/*
 * Keeps named integer counters as heap records reachable two ways: a list in creation order, which
 * owns them, and a name index of plain pointers to the same records. Lookups by name use the
 * index, while listing, session resets, cloning and writing walk the list. Value reads and changes
 * by name pass through Made, so an unknown name becomes a new global counter at 0. Add is the one
 * place that fills both containers, for new counters, clones and parsed text alike.
 */
#include "game/ads/ad_counter_status.h"

#include "engine/base/json_fields.h"
#include "game/ads/logger.h"
#include "game/core/saturating_add.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string AdCounterStatus::AdCounter::ToString() const {
    return "[AdCounter: name=" + name + ", value=" + std::to_string(value) +
           ", sessionOnly=" + TrueFalse(sessionOnly) + "]";
}

const AdCounterStatus::AdCounter* AdCounterStatus::Find(std::string_view name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

// Tells in advance whether EnsureCounterCreated would throw for the same arguments.
bool AdCounterStatus::CounterExistsOrCanBeCreated(std::string_view name, bool sessionOnly) const {
    const AdCounter* counter = Find(name);
    return counter == nullptr || counter->sessionOnly == sessionOnly;
}

// The name must not be in the index yet: emplace leaves an existing entry alone, yet the list
// would still grow, giving a record that no lookup by name can reach. The reference is taken
// before the move because the pointer is empty afterwards.
AdCounterStatus::AdCounter& AdCounterStatus::Add(std::shared_ptr<AdCounter> counter) {
    AdCounter& added = *counter;
    byName.emplace(added.name, &added);
    order.push_back(std::move(counter));
    return added;
}

AdCounterStatus::AdCounter* AdCounterStatus::GetCounter(std::string_view name, bool createNewIfNotFound) {
    if (const auto found = byName.find(name); found != byName.end()) return found->second;
    if (!createNewIfNotFound) return nullptr;
    Logger::Log(LogTag, "Creating counter: " + std::string(name));
    // The returned pointer survives later additions: when the list grows it moves shared pointers,
    // not the records they own.
    return &Add(std::make_shared<AdCounter>(AdCounter{std::string(name), 0, false}));
}

AdCounterStatus::AdCounter& AdCounterStatus::Made(std::string_view name) {
    return *GetCounter(name, true);
}

std::vector<std::string> AdCounterStatus::GetAllCounterNames() const {
    std::vector<std::string> names;
    names.reserve(order.size());
    for (const auto& counter : order) names.push_back(counter->name);
    return names;
}

void AdCounterStatus::EnsureCounterCreated(std::string_view name, bool sessionOnly) {
    if (const AdCounter* counter = Find(name)) {
        if (counter->sessionOnly == sessionOnly) return;
        throw AdCounterScopeError(
            "Ad config exception! Attempting to change scope of a counter: " + std::string(name) + " from " +
            TrueFalse(counter->sessionOnly) + " to " + TrueFalse(sessionOnly));
    }
    Logger::Log(LogTag, "Creating counter: " + std::string(name));
    Add(std::make_shared<AdCounter>(AdCounter{std::string(name), 0, sessionOnly}));
}

// Not const because asking for an unknown name creates it; that counter then shows up in the
// count, the name list and the JSON.
int AdCounterStatus::GetCounterValue(std::string_view name) {
    return Made(name).value;
}

void AdCounterStatus::IncrementCounter(std::string_view name, int amount) {
    // A stored count at the int bound (a damaged or edited file) stays there
    // rather than wrapping and failing every "at least n" rule.
    AdCounter& counter = Made(name);
    counter.value = SaturatingAdd(counter.value, amount);
}

void AdCounterStatus::DecrementCounter(std::string_view name, int amount) {
    AdCounter& counter = Made(name);
    counter.value = SaturatingSubtract(counter.value, amount);
}

void AdCounterStatus::ResetCounter(std::string_view name) {
    Made(name).value = 0;
}

void AdCounterStatus::SetCounterValue(std::string_view name, int value) {
    Made(name).value = value;
}

void AdCounterStatus::ResetAllSessionCounters() {
    for (const auto& counter : order)
        if (counter->sessionOnly) counter->value = 0;
}

AdCounterStatus AdCounterStatus::GetCloneWithLifetimeValues() const {
    AdCounterStatus clone;
    for (const auto& counter : order) {
        Logger::Log(LogTag, "Trying counter: " + counter->name + " -> " + TrueFalse(counter->sessionOnly));
        // The clone gets the same record, so a change of value through either status shows in
        // both. Counters added later to one of them stay unknown to the other.
        if (!counter->sessionOnly) clone.Add(counter);
    }
    return clone;
}

void AdCounterStatus::SetValuesFrom(const AdCounterStatus& other) {
    // Only values travel. A name missing here is made global even if it is session-only in the
    // other status, and an existing counter keeps its own scope.
    for (const auto& counter : other.order) SetCounterValue(counter->name, counter->value);
}

std::string AdCounterStatus::ToJson() const {
    engine::Json counters = engine::Json::object();
    for (const auto& counter : order)
        counters[counter->name] = {
            {"name", counter->name}, {"value", counter->value}, {"sessionOnly", counter->sessionOnly}};
    return engine::WriteJson(engine::Json{{"counters", counters}});
}

std::optional<AdCounterStatus> AdCounterStatus::FromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        const engine::Json json = engine::ParseJson(text);
        if (!json.is_object()) throw AdCounterStatusError("The advert counters are not a JSON object");
        AdCounterStatus status;
        const auto counters = json.find("counters");
        // An object without counters is a valid, empty status, unlike the empty text above, which
        // gives no status at all.
        if (counters == json.end() || counters->is_null()) return status;
        if (!counters->is_object()) throw AdCounterStatusError("\"counters\" is not a JSON object");
        for (const auto& [key, member] : counters->items()) {
            if (!member.is_object()) throw AdCounterStatusError("Counter " + key + " is not a JSON object");
            // The key serves as the name and the inner "name" field is not read. Missing fields
            // fall back to 0 and global. A session-only counter arrives with its stored value;
            // ResetAllSessionCounters is what zeroes that group.
            AdCounter counter{key, member.value("value", 0), member.value("sessionOnly", false)};
            // For a repeated name the first record wins, which keeps Add's rule of one record per
            // name.
            if (status.CounterExists(counter.name)) continue;
            status.Add(std::make_shared<AdCounter>(std::move(counter)));
        }
        return status;
    } catch (const engine::JsonError& e) {
        // Both kinds of JSON failure leave as AdCounterStatusError, so a caller has a single type
        // to catch for bad text.
        throw AdCounterStatusError(e.what());
    } catch (const engine::Json::exception& e) {
        throw AdCounterStatusError(e.what());
    }
}

std::string AdCounterStatus::GetDebugString() const {
    std::string text;
    for (const auto& counter : order) text += counter->ToString() + "\n";
    return text;
}
