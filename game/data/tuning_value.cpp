#include "game/data/tuning_value.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "game/core/static_reset.h"
#include "game/data/modificators_manager.h"

namespace {

constexpr std::string_view kLogTag = "[Tuning] ";

// The declarations are constants of the whole process; what they have logged
// is counted in eras instead of being reset one by one.
std::atomic<int> reportingEra{0};

// The value's text without the blanks a hand-written table may carry.
std::optional<std::string_view> TuningText(std::string_view key) {
    const std::string* text = Vexmo::ProjectModificators::ModificatorsManager::Instance().Find(key);
    if (!text) return std::nullopt;
    std::string_view view = *text;
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t' || view.back() == '\r'))
        view.remove_suffix(1);
    return view;
}

// Logs the first fault of one declaration; later reads stay quiet.
void ReportOnce(std::atomic<int>& reportedIn, std::string_view key, std::string_view problem,
                std::string_view defaultText) {
    const int era = reportingEra.load();
    if (reportedIn.exchange(era) == era) return;
    engine::LogWarning(std::string(kLogTag) + "\"" + std::string(key) + "\" " + std::string(problem) +
                       "; using the default " + std::string(defaultText));
}

// The declared value when its text read as one (`value`) inside the range;
// otherwise the default, with the first fault of the declaration logged.
template <class T>
T Checked(std::atomic<int>& reported, std::string_view key, std::optional<std::string_view> text,
          std::optional<T> value, T defaultValue, TuningRange<T> range, std::string_view kind) {
    if (!text) {
        ReportOnce(reported, key, "is missing", std::to_string(defaultValue));
        return defaultValue;
    }
    if (!value) {
        ReportOnce(reported, key, "is not " + std::string(kind) + " (\"" + std::string(*text) + "\")",
                   std::to_string(defaultValue));
        return defaultValue;
    }
    if (*value < range.min || *value > range.max) {
        ReportOnce(reported, key,
                   "is " + std::string(*text) + ", outside " + std::to_string(range.min) + ".." +
                       std::to_string(range.max),
                   std::to_string(defaultValue));
        return defaultValue;
    }
    return *value;
}

std::optional<int> WholeNumber(std::string_view text) {
    if (const std::optional<int> value = engine::TryParseInt(text)) return value;
    // Tables written by hand sometimes carry "5.0" for a whole number.
    const std::optional<double> real = engine::TryParseDouble(text);
    if (real && std::isfinite(*real) && *real == std::trunc(*real) && std::fabs(*real) < 2e9) {
        return static_cast<int>(*real);
    }
    return std::nullopt;
}

std::optional<float> FiniteNumber(std::string_view text) {
    const std::optional<float> value = engine::TryParseFloat(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

void tuning_reports::ResetForTesting() noexcept {
    ++reportingEra;
}

int TuningInt::Get() const {
    const std::optional<std::string_view> text = TuningText(key);
    return Checked(reportedIn, key, text, text ? WholeNumber(*text) : std::nullopt, defaultValue, range,
                   "a whole number");
}

float TuningFloat::Get() const {
    const std::optional<std::string_view> text = TuningText(key);
    return Checked(reportedIn, key, text, text ? FiniteNumber(*text) : std::nullopt, defaultValue, range,
                   "a number");
}

bool TuningBool::Get() const {
    const std::optional<std::string_view> text = TuningText(key);
    // The table's own words for a truth value.
    std::optional<bool> value;
    if (text && (*text == "YES" || *text == "true" || *text == "True")) value = true;
    if (text && (*text == "NO" || *text == "false" || *text == "False")) value = false;
    if (!value) {
        ReportOnce(reportedIn, key, text ? "is not a truth value" : "is missing",
                   defaultValue ? "true" : "false");
        return defaultValue;
    }
    return *value;
}

static const StaticReset kReset{"TuningReports", &tuning_reports::ResetForTesting};
