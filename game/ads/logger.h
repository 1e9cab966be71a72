#pragma once
// The ads library's log. Its output is switched off in this build: the calls
// take their texts and do nothing with them, so they cost nothing and change
// nothing. A test may watch the texts handed over with a Logger::Capture;
// while none exists (always, outside tests) nothing is kept.

#include <string>
#include <string_view>
#include <vector>

class Logger final {
public:
    enum class Level { Log, Warning, Error };
    struct Entry {
        Level level;
        std::string tag;
        std::string message;
        [[nodiscard]] std::string Text() const { return tag + message; }
    };

    static void Log(std::string_view logTag, std::string_view message);
    static void LogWarning(std::string_view logTag, std::string_view message);
    static void LogError(std::string_view logTag, std::string_view message);

    // Tests only: lists what the calls hand over while it lives. One at a time.
    class Capture final {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return entries; }
        // Whether one entry's tag and message together hold `text`.
        [[nodiscard]] bool Holds(std::string_view text) const;
        [[nodiscard]] int Count(std::string_view text) const;

    private:
        friend class Logger;
        std::vector<Entry> entries;
    };

    Logger() = delete;

private:
    static void Hand(Level level, std::string_view logTag, std::string_view message);
};
