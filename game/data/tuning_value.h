#pragma once
// A tuning value the code reads, declared once with its key, its default and
// the range it may take:
//
//     const TuningInt kEnergyRefillTime{"EnergyRefillTime", 300, {1, 86400}};   // seconds per point
//     ... kEnergyRefillTime.Get() ...
//
// The value comes from the tuning table (built-in, stored or downloaded copy).
// A key that is missing, a text that does not parse and a number outside the
// range are logged once per declaration and read as the default, so a bad
// table can never stop the game or feed it a value it cannot handle. "Once"
// holds until the statics are reset (a new test), so every test sees its own
// first fault logged, whatever ran before it.

#include <atomic>
#include <string_view>

namespace tuning_reports {
// Starts a new era in which every declaration logs its first fault again.
void ResetForTesting() noexcept;
}  // namespace tuning_reports

template <typename T>
struct TuningRange {
    T min;
    T max;
};

class TuningInt final {
public:
    constexpr TuningInt(std::string_view key, int defaultValue, TuningRange<int> range) noexcept
        : key(key), defaultValue(defaultValue), range(range) {}

    [[nodiscard]] int Get() const;
    [[nodiscard]] std::string_view Key() const noexcept { return key; }
    [[nodiscard]] int Default() const noexcept { return defaultValue; }

private:
    std::string_view key;
    int defaultValue;
    TuningRange<int> range;
    mutable std::atomic<int> reportedIn{-1};  // the reporting era of its first fault
};

class TuningFloat final {
public:
    constexpr TuningFloat(std::string_view key, float defaultValue, TuningRange<float> range) noexcept
        : key(key), defaultValue(defaultValue), range(range) {}

    // Always finite and inside the range.
    [[nodiscard]] float Get() const;
    [[nodiscard]] std::string_view Key() const noexcept { return key; }
    [[nodiscard]] float Default() const noexcept { return defaultValue; }

private:
    std::string_view key;
    float defaultValue;
    TuningRange<float> range;
    mutable std::atomic<int> reportedIn{-1};  // the reporting era of its first fault
};

class TuningBool final {
public:
    constexpr TuningBool(std::string_view key, bool defaultValue) noexcept
        : key(key), defaultValue(defaultValue) {}

    [[nodiscard]] bool Get() const;
    [[nodiscard]] std::string_view Key() const noexcept { return key; }

private:
    std::string_view key;
    bool defaultValue;
    mutable std::atomic<int> reportedIn{-1};  // the reporting era of its first fault
};
