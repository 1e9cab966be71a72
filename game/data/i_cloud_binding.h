#pragma once
// The binding of the platform's ubiquitous key-value store. This platform has
// no native side: writes do nothing and reads answer the engine's settings.

#include <string>
#include <string_view>

class iCloudBinding {
public:
    // False here: there is no cloud store to write to.
    [[nodiscard]] static constexpr bool IsAvailable() noexcept { return false; }

    static void Init() {}
    static void SetInt(std::string_view /*key*/, int /*value*/) {}
    static void SetFloat(std::string_view /*key*/, float /*value*/) {}
    static void SetString(std::string_view /*key*/, std::string_view /*value*/) {}
    static void DeleteKey(std::string_view /*key*/) {}
    static void DeleteAll() {}
    static void Save() {}

    [[nodiscard]] static bool HasKey(std::string_view key);
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue);

    iCloudBinding() = delete;
};
