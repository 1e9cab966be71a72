/*
 * Sends each log line to standard error, to the open captures and to one listener, all from Write.
 * A single mutex guards the switch, the listener, the list of captures and their entries; the time
 * stamp is an atomic of its own. Captures enter and leave the list in their constructor and
 * destructor.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/base/log_listener.h"
#include "engine/base/log_time.h"

namespace engine {
namespace {

// Built on first use, so logging during static initialisation elsewhere finds a ready mutex.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Holds plain pointers it does not own; use it only with LogMutex held.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

bool toStandardError = true;
// Read under the log's lock by any thread; set by the frame loop's thread.
std::atomic<double> logTime{-1.0};
std::function<void(const LogEntry&)> listener;  // under LogMutex

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Log:
            break;
    }
    return "";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    // The copy is called after the lock is released, so a listener may itself use the log's
    // functions without locking the mutex twice. A listener just replaced can therefore still
    // receive a call already under way.
    std::function<void(const LogEntry&)> toCall;
    {
        std::lock_guard lock(LogMutex());
        if (toStandardError) {
            // A negative time means none is set.
            if (const double seconds = logTime.load(std::memory_order_relaxed); seconds >= 0) {
                // The view need not end in a zero, so its length is passed as the precision. A
                // warning "low" at 12.5 prints as "12.50 warning: low".
                std::fprintf(stderr, "%.2f %s%.*s\n", seconds, Prefix(level), static_cast<int>(text.size()),
                             text.data());
            } else {
                std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
            }
        }
        // Runs even when standard error is off.
        for (LogCapture* capture : Captures()) capture->entries.push_back({level, std::string(text)});
        if (!listener) return;
        toCall = listener;
    }
    toCall(LogEntry{level, std::string(text)});
}

void SetLogListenerForTesting(std::function<void(const LogEntry&)> value) {
    std::lock_guard lock(LogMutex());
    listener = std::move(value);
}

void Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void SetLogTime(double seconds) noexcept {
    // Clamped to 0, since a negative value would switch the stamp off.
    logTime.store(seconds < 0 ? 0 : seconds, std::memory_order_relaxed);
}

void ClearLogTime() noexcept {
    logTime.store(-1.0, std::memory_order_relaxed);
}

void SetLogToStandardError(bool enabled) {
    std::lock_guard lock(LogMutex());
    toStandardError = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    // Taking the lock first waits out a Write in progress, and `entries` is destroyed only after
    // this removal.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Returns a copy, as other threads may append once the lock is released.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(LogMutex());
    return entries;
}

// An empty fragment matches as soon as there is one entry.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(LogMutex());
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    entries.clear();
}

}  // namespace engine
