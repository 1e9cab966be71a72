#pragma once
// The age gate's configuration and the player's stored age, as far as the
// start-up asks: whether the gate is on and whether an age was entered.

#include <string_view>

struct AgeTagConfig {
    bool SystemEnabled = false;  // the age gate asks for an age
};

class AgeTagManager final {
public:
    using Config = AgeTagConfig;
    static constexpr std::string_view kUserAgeKey = "UserAge";

    // The stored "UserAge", -1 when no age was ever entered.
    [[nodiscard]] static int GetAge();
    // Stores "UserAge" and saves the stored settings at once.
    static void SetAge(int age);
    static void SetConfig(Config config) noexcept {
        currentConfig = config;
        isConfigSet = true;
    }

    static inline Config currentConfig;
    static inline bool isConfigSet = false;
    static void ResetForTesting() noexcept {
        currentConfig = {};
        isConfigSet = false;
    }
    AgeTagManager() = delete;
};
