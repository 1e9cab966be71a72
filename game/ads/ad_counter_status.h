#pragma once
// The player's advert counters: named integers that grow with the game's count
// triggers, fall back to 0 when an interstitial shows and are compared with
// the configuration's thresholds. A counter's scope is fixed when it is made:
// a session-only counter is stored like the others but reads 0 after a load.
//
// The counters keep the order they were made in (after a load, the stored
// order), and that order is the order of the JSON text:
// {"counters":{"session":{"name":"session","value":2,"sessionOnly":false}}}.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A counter asked for in the scope it was not made with.
class AdCounterScopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A counters text that does not parse.
class AdCounterStatusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdCounterStatus {
public:
    struct AdCounter {
        std::string name;
        int value = 0;  // may go below 0
        bool sessionOnly = false;

        // "[AdCounter: name=session, value=2, sessionOnly=False]".
        [[nodiscard]] std::string ToString() const;
    };

    static constexpr std::string_view LogTag = "[AdCounterStatus]";

public:  // lookups
    [[nodiscard]] bool CounterExists(std::string_view name) const { return Find(name) != nullptr; }
    // None of that name yet, or one of the same scope.
    [[nodiscard]] bool CounterExistsOrCanBeCreated(std::string_view name, bool sessionOnly) const;
    // Creates a missing one (0, global) when asked, otherwise gives none.
    AdCounter* GetCounter(std::string_view name, bool createNewIfNotFound);
    [[nodiscard]] const AdCounter* Find(std::string_view name) const;
    [[nodiscard]] bool HasAnyCounters() const noexcept { return !order.empty(); }
    [[nodiscard]] int GetCounterCount() const noexcept { return static_cast<int>(order.size()); }
    [[nodiscard]] std::vector<std::string> GetAllCounterNames() const;

public:  // changes; each makes a missing counter first, global
    // Makes a missing counter in `sessionOnly`'s scope; throws AdCounterScopeError
    // when one of that name exists in the other scope.
    void EnsureCounterCreated(std::string_view name, bool sessionOnly);
    int GetCounterValue(std::string_view name);
    void IncrementCounter(std::string_view name, int amount);
    void DecrementCounter(std::string_view name, int amount);
    void ResetCounter(std::string_view name);
    void SetCounterValue(std::string_view name, int value);
    void ResetAllSessionCounters();

public:  // whole status
    // The global counters, sharing their records with this status.
    [[nodiscard]] AdCounterStatus GetCloneWithLifetimeValues() const;
    // Every counter of `other` sets the value of the one of its name here.
    void SetValuesFrom(const AdCounterStatus& other);
    [[nodiscard]] std::string ToJson() const;
    // None for an empty text; throws AdCounterStatusError when it does not parse.
    [[nodiscard]] static std::optional<AdCounterStatus> FromJson(std::string_view text);
    [[nodiscard]] std::string GetDebugString() const;

private:
    AdCounter& Add(std::shared_ptr<AdCounter> counter);
    AdCounter& Made(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::vector<std::shared_ptr<AdCounter>> order;
    std::unordered_map<std::string, AdCounter*, NameHash, std::equal_to<>> byName;
};
