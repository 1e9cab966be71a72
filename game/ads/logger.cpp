/*
 * Passes the three log calls to Hand, which appends an entry to the Capture registered in
 * watching. A Capture registers itself on construction and unregisters on destruction.
 */
#include "game/ads/logger.h"

#include <algorithm>
#include <stdexcept>

namespace {

Logger::Capture* watching = nullptr;

}  // namespace

void Logger::Log(std::string_view logTag, std::string_view message) {
    Hand(Level::Log, logTag, message);
}

void Logger::LogWarning(std::string_view logTag, std::string_view message) {
    Hand(Level::Warning, logTag, message);
}

void Logger::LogError(std::string_view logTag, std::string_view message) {
    Hand(Level::Error, logTag, message);
}

void Logger::Hand(Level level, std::string_view logTag, std::string_view message) {
    if (watching == nullptr) return;
    watching->entries.push_back({level, std::string(logTag), std::string(message)});
}

Logger::Capture::Capture() {
    // A throwing constructor means no destructor run, so the first Capture stays registered.
    if (watching != nullptr) throw std::logic_error("Logger::Capture: one at a time");
    watching = this;
}

Logger::Capture::~Capture() {
    watching = nullptr;
}

bool Logger::Capture::Holds(std::string_view text) const {
    return Count(text) > 0;
}

int Logger::Capture::Count(std::string_view text) const {
    // Counts entries, not occurrences: a text found twice in one entry adds 1. A match may span
    // the end of the tag and the start of the message.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.Text().find(text) != std::string::npos;
    }));
}
