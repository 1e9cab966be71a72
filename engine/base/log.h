#pragma once
// The engine's log: three levels, written to standard error and to any
// capture that a test holds open. Safe to call from worker threads.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Standard error is on by default; tests and quiet runs turn it off.
void SetLogToStandardError(bool enabled);

// Records every entry written while it lives. Captures nest; each sees all.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear();

private:
    friend void Write(LogLevel level, std::string_view text);
    std::vector<LogEntry> entries;
};

}  // namespace engine
