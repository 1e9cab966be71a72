#pragma once
// The key-value store of settings that could be shared between devices. No
// cloud store exists yet, so every call goes to the engine's local settings.

#include <string>
#include <string_view>

class DistributedPrefs {
public:
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteAll();
    static void Save();  // the flush

    DistributedPrefs() = delete;
};
