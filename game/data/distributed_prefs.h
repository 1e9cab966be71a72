#pragma once
// The key-value store of settings that could be shared between the player's
// devices: the same operations as the engine's stored settings, sent either to
// them or to the cloud key-value store. The cloud side is chosen only by the
// native answer (`iCloudEvents::UseICloudResponse`) and only while a cloud store
// really exists (`iCloudBinding::IsAvailable`); this platform has none, so every
// call lands in the engine's settings and no write is lost in an inert binding.

#include <string>
#include <string_view>

class DistributedPrefs {
public:  // writes
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();  // the flush

public:  // reads: the stored value, or the default when the key is absent
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    [[nodiscard]] static bool HasKey(std::string_view key);

public:  // the switch
    // Initialises the cloud binding and marks "iCloudReady" when the switch is on.
    static void Init();
    // True only after a "1" answer from the native side; false at every start.
    static inline bool useDistributedStorage = false;
    [[nodiscard]] static bool RoutesToCloud() noexcept;

    DistributedPrefs() = delete;
};
