/*
 * Keeps one process-wide record of device facts, host requests and run settings, read and changed
 * through static methods. Most setters store what they are given unchecked. The data folder is the
 * exception: it is created, checked for other writers and probed with a real file, and the path is
 * stored only when all three succeed. Quit requests, exit codes and URLs are merely recorded for
 * others to act on. Prefs copies the folder path when it loads, so the path has to be set before
 * the first settings access, or followed by Prefs::Load.
 */
#include "engine/app/application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/durable_file.h"
#include "engine/app/screen.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Every default sits in a field initializer, so a fresh value of this type is the complete reset.
// A field added with its initializer is covered by ResetForTesting without further code.
struct ApplicationState {
    std::string persistentDataPath;
    RuntimePlatform platform = RuntimePlatform::Android;
    SystemLanguage systemLanguage = SystemLanguage::English;
    // The program runs as a device without a network unless a test or the host says otherwise.
    NetworkReachability internetReachability = NetworkReachability::NotReachable;
    // The Android emulator's own model text: a phone, and none of the old models the game ranks down.
    std::string deviceModel = "Google sdk_gphone64_arm64";
    std::string version = "1.0";
    bool supportsShadows = true;

    // In call order, duplicates kept. ClearQuitState leaves the list alone; ResetForTesting
    // empties it.
    std::vector<std::string> openedUrls;
    // The wish to stop, separate from isQuitting: Quit sets this one and leaves the other as it
    // is.
    bool quitRequested = false;
    int exitCode = 0;
    bool isQuitting = false;

    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool runInBackground = false;
    LoadingPriority backgroundLoadingPriority = LoadingPriority::BelowNormal;
    int qualityLevel = 0;
};

ApplicationState state;

}  // namespace

std::string_view EnglishDisplayName(SystemLanguage language) noexcept {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "Afrikaans";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Basque:
            return "Basque";
        case SystemLanguage::Belarusian:
            return "Belarusian";
        case SystemLanguage::Bulgarian:
            return "Bulgarian";
        case SystemLanguage::Catalan:
            return "Catalan";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Estonian:
            return "Estonian";
        case SystemLanguage::Faroese:
            return "Faroese";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Icelandic:
            return "Icelandic";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Latvian:
            return "Latvian";
        case SystemLanguage::Lithuanian:
            return "Lithuanian";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        // The hyphen makes this text differ from the enumerator's spelling, so names cannot be
        // derived from the identifiers.
        case SystemLanguage::SerboCroatian:
            return "Serbo-Croatian";
        case SystemLanguage::Slovak:
            return "Slovak";
        case SystemLanguage::Slovenian:
            return "Slovenian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::ChineseSimplified:
            return "Chinese (Simplified)";
        case SystemLanguage::ChineseTraditional:
            return "Chinese (Traditional)";
        case SystemLanguage::Hindi:
            return "Hindi";
        // Leaves the switch for the shared return below, which also answers for a number cast to
        // the enum that matches no enumerator. With no default case, a compiler can warn when a
        // new language has no name here.
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

namespace {

// A folder that exists may still refuse files (a read-only mount, a folder of
// the system's): writing one is the only test that also holds for root, whom
// permission bits do not stop. Empty when the folder takes files. The name
// carries the process id, so runs that share a folder do not meet. The probe
// is made fresh, never through a link, as the stored files are: a link
// planted under its name would otherwise have its target truncated.
std::string WriteProblem(const std::filesystem::path& folder) {
    // Process 4321 probes with ".write-probe-4321". A file left by an earlier process that had the
    // same id is removed first, since O_EXCL refuses an existing name.
    const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    ::unlink(probe.c_str());
    const int descriptor =
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) return std::string("cannot be written: ") + std::strerror(errno);
    // One byte is really written, because a full disk may still allow an empty file to be created.
    const bool written = ::write(descriptor, "x", 1) == 1;
    // Closed whatever the write gave, so the descriptor does not leak. Some file systems report a
    // failed write only here, so the result counts too.
    const bool closed = ::close(descriptor) == 0;
    ::unlink(probe.c_str());
    // No errno text here: the close and unlink calls may have replaced the value the write left.
    return written && closed ? std::string() : std::string("cannot be written");
}

// The folder holds the player's age, tokens and purchases: one that others
// may write lets them replace the record. A folder of the player's own is made
// the owner's only, and said so; a shared one (sticky, as /tmp, or another
// user's) is refused. Empty when the folder is, or now is, private.
std::string SharingProblem(const std::filesystem::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    // Only write bits matter: 0755 & 0022 is 0 and passes unchanged, while 0775 & 0022 is 0020 and
    // goes on to the checks below. Being readable by others is no reason to refuse.
    constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
    if ((status.st_mode & kOthersWrite) == 0) return {};
    // The sticky test comes on top of the owner test because root may own /tmp: ownership alone
    // would let the chmod below close it to every other user.
    if ((status.st_mode & S_ISVTX) != 0 || status.st_uid != ::geteuid())
        return "others can write it, and it is not the player's own to close";
    // Taken before the chmod, for the log line. The mask drops the file type bits: 040775 becomes
    // 0775.
    const mode_t before = status.st_mode & 07777;
    if (::chmod(folder.c_str(), kPrivateFolderMode) != 0)
        return std::string("others can write it, and it cannot be made private: ") + std::strerror(errno);
    // Twelve mode bits print as at most four octal digits, so with the terminator five of the
    // eight characters are used.
    char modes[2][8];
    std::snprintf(modes[0], sizeof modes[0], "%04o", static_cast<unsigned>(before));
    std::snprintf(modes[1], sizeof modes[1], "%04o", kPrivateFolderMode);
    Log("[Application] \"" + folder.string() + "\" could be written by others (mode " + modes[0] +
        "): made " + modes[1]);
    return {};
}

}  // namespace

// Refers to the live setting: a later SetPersistentDataPath or reset shows through it. Copy the
// text to keep the old value; deviceModel and version work the same way.
const std::string& Application::persistentDataPath() noexcept {
    return state.persistentDataPath;
}

// The first check that fails supplies the logged reason and the later ones are skipped. A refusal
// does not undo earlier steps: folders already made stay, and so does a mode already tightened. A
// loaded settings store stays bound to its old folder until it is loaded again.
bool Application::SetPersistentDataPath(std::string_view path) {
    if (!path.empty()) {
        std::error_code error;
        const std::filesystem::path folder(path);
        // Creation comes first, as the other checks need the folder to exist. It leaves the mode
        // of an existing folder alone, which is why SharingProblem has to look at it afterwards.
        std::string problem = CreatePrivateFolders(folder, error) ? SharingProblem(folder) : error.message();
        // Last, so the probe meets the folder under the mode it will keep.
        if (problem.empty()) problem = WriteProblem(folder);
        if (!problem.empty()) {
            LogError("[Application] Cannot use \"" + std::string(path) +
                     "\" as the persistent data folder: " + problem);
            return false;
        }
    }
    // Stored as given: a relative path stays relative and follows the working directory at each
    // use.
    state.persistentDataPath = path;
    return true;
}

RuntimePlatform Application::platform() noexcept {
    return state.platform;
}
void Application::SetPlatform(RuntimePlatform value) noexcept {
    state.platform = value;
}

// Derived from the platform setting, so the two cannot disagree. A new editor platform must be
// listed here, or it counts as a player.
bool Application::isEditor() noexcept {
    switch (state.platform) {
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
            return true;
        default:
            return false;
    }
}

bool Application::isMobilePlatform() noexcept {
    return state.platform == RuntimePlatform::Android || state.platform == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::systemLanguage() noexcept {
    return state.systemLanguage;
}
void Application::SetSystemLanguage(SystemLanguage value) noexcept {
    state.systemLanguage = value;
}

NetworkReachability Application::internetReachability() noexcept {
    return state.internetReachability;
}
void Application::SetInternetReachability(NetworkReachability value) noexcept {
    state.internetReachability = value;
}

const std::string& Application::deviceModel() noexcept {
    return state.deviceModel;
}
void Application::SetDeviceModel(std::string_view value) {
    state.deviceModel = value;
}

const std::string& Application::version() noexcept {
    return state.version;
}
void Application::SetVersion(std::string_view value) {
    state.version = value;
}

bool Application::supportsShadows() noexcept {
    return state.supportsShadows;
}
void Application::SetSupportsShadows(bool value) noexcept {
    state.supportsShadows = value;
}

void Application::OpenURL(std::string_view url) {
    state.openedUrls.emplace_back(url);
}
// The live list: an OpenURL call during iteration can reallocate it and invalidate iterators.
const std::vector<std::string>& Application::OpenedUrls() noexcept {
    return state.openedUrls;
}

void Application::Quit() noexcept {
    state.quitRequested = true;
}
// The exit code must return to 0 here, because SetExitCode ignores new codes while an earlier
// failure stands.
void Application::ClearQuitState() noexcept {
    state.quitRequested = false;
    state.exitCode = 0;
    SetQuitting(false);
}
bool Application::quitRequested() noexcept {
    return state.quitRequested;
}
void Application::SetExitCode(int code) noexcept {
    // Codes 0, 3, 5 in turn leave 3: zero does not block a later failure, and a later 0 does not
    // erase one.
    if (state.exitCode == 0) state.exitCode = code;
}
int Application::exitCode() noexcept {
    return state.exitCode;
}
bool Application::isQuitting() noexcept {
    return state.isQuitting;
}
void Application::SetQuitting(bool value) noexcept {
    state.isQuitting = value;
}

int Application::targetFrameRate() noexcept {
    return state.targetFrameRate;
}
void Application::SetTargetFrameRate(int value) noexcept {
    state.targetFrameRate = value;
}

int Application::sleepTimeout() noexcept {
    return state.sleepTimeout;
}
void Application::SetSleepTimeout(int value) noexcept {
    state.sleepTimeout = value;
}

bool Application::runInBackground() noexcept {
    return state.runInBackground;
}
void Application::SetRunInBackground(bool value) noexcept {
    state.runInBackground = value;
}

LoadingPriority Application::backgroundLoadingPriority() noexcept {
    return state.backgroundLoadingPriority;
}
void Application::SetBackgroundLoadingPriority(LoadingPriority value) noexcept {
    state.backgroundLoadingPriority = value;
}

int Application::qualityLevel() noexcept {
    return state.qualityLevel;
}
void Application::SetQualityLevel(int value) noexcept {
    state.qualityLevel = value;
}

// Assigns over the same object, so references handed out earlier stay valid and now show the
// defaults. The data path becomes empty, so a Prefs load after this works in memory only.
void Application::ResetForTesting() {
    state = ApplicationState{};
    Screen::ResetForTesting();
}

}  // namespace engine
