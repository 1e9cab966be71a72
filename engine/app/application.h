#pragma once
// What the program knows about the device and the process it runs in. Every
// fact is a setting with a default that answers as the Android phone the game
// was made for, so the game takes its device paths; tests change the settings
// to reach the other branches. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
};

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Priority of loads that run behind the frame; the game lowers it at start-up.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

// Values of Application::sleepTimeout() other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The language's name in English as the platform writes it, e.g. "Chinese (Simplified)".
[[nodiscard]] std::string_view EnglishDisplayName(SystemLanguage language) noexcept;

class Application final {
public:  // files
    // Empty until the program sets it; the stored settings are then kept in memory only.
    [[nodiscard]] static const std::string& persistentDataPath() noexcept;
    // Creates the folder (and its parents). On failure logs an error, keeps the old
    // path and returns false. An empty path clears the setting.
    [[nodiscard]] static bool SetPersistentDataPath(std::string_view path);

public:  // platform and device
    [[nodiscard]] static RuntimePlatform platform() noexcept;
    static void SetPlatform(RuntimePlatform value) noexcept;
    [[nodiscard]] static bool isEditor() noexcept;
    [[nodiscard]] static bool isMobilePlatform() noexcept;
    [[nodiscard]] static SystemLanguage systemLanguage() noexcept;
    static void SetSystemLanguage(SystemLanguage value) noexcept;
    [[nodiscard]] static NetworkReachability internetReachability() noexcept;
    static void SetInternetReachability(NetworkReachability value) noexcept;
    [[nodiscard]] static const std::string& deviceModel() noexcept;
    static void SetDeviceModel(std::string_view value);
    [[nodiscard]] static const std::string& version() noexcept;
    static void SetVersion(std::string_view value);
    [[nodiscard]] static bool supportsShadows() noexcept;
    static void SetSupportsShadows(bool value) noexcept;

public:  // requests, recorded for the frame driver and for tests
    static void OpenURL(std::string_view url);
    [[nodiscard]] static const std::vector<std::string>& OpenedUrls() noexcept;
    // Only asks; the frame driver ends the run and sets the quitting flag.
    static void Quit() noexcept;
    [[nodiscard]] static bool quitRequested() noexcept;
    // What the host reports when the run ends: 0, or the failure the game
    // recorded (the first one stays).
    static void SetExitCode(int code) noexcept;
    [[nodiscard]] static int exitCode() noexcept;
    // A new run starts with no quit asked and not quitting.
    static void ClearQuitState() noexcept;
    [[nodiscard]] static bool isQuitting() noexcept;
    static void SetQuitting(bool value) noexcept;

public:  // run settings
    // Frames per second; -1 leaves it to the platform.
    [[nodiscard]] static int targetFrameRate() noexcept;
    static void SetTargetFrameRate(int value) noexcept;
    // Seconds of idle before the screen dims, or a SleepTimeout constant.
    [[nodiscard]] static int sleepTimeout() noexcept;
    static void SetSleepTimeout(int value) noexcept;
    [[nodiscard]] static bool runInBackground() noexcept;
    static void SetRunInBackground(bool value) noexcept;
    [[nodiscard]] static LoadingPriority backgroundLoadingPriority() noexcept;
    static void SetBackgroundLoadingPriority(LoadingPriority value) noexcept;
    [[nodiscard]] static int qualityLevel() noexcept;
    static void SetQualityLevel(int value) noexcept;

public:  // tests
    // Restores every default here and in Screen. The stored settings are not touched.
    static void ResetForTesting();

    Application() = delete;
};

}  // namespace engine
