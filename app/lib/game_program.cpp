#include "app/lib/game_program.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <thread>
#include <variant>

#include "app/lib/content_check.h"
#include "app/lib/data_folder_lock.h"
#include "app/lib/frame_pacer.h"
#include "app/lib/pack_network.h"
#include "app/lib/run_summary.h"
#include "app/lib/store_catalogue.h"
#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/log_time.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/math/random.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/store.h"
#include "engine/ui/immediate_gui.h"
#include "game/services/sheets/sheet_access_settings.h"

namespace hunt {
namespace {

// A scripted run is a replay: the same script plays the same game. Its random
// source is fixed unless --seed names another, and its calendar clock starts
// at one moment and moves with the frames, so neither the draws (spawn
// routes, the poses they give the enemies) nor the saves' times differ from
// one run to the next.
constexpr int kScriptSeed = 0;
const engine::DateTime kScriptStart(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc);
// The calendar a run's own frames may still take after the script's times
// away: a year of game time.
constexpr double kRunMarginSeconds = 366.0 * 24 * 3600;

// The virtual clock of a scripted run ends with the run.
class ScriptClock {
public:
    ScriptClock() { engine::WallClock::SetVirtual(kScriptStart); }
    ~ScriptClock() { engine::WallClock::UseSystem(); }
    ScriptClock(const ScriptClock&) = delete;
    ScriptClock& operator=(const ScriptClock&) = delete;
};

// A replay's advert SDK answers in lockstep: its callbacks, which come on a
// thread of their own, reach the game in the same frame on every run.
class ScriptSdk {
public:
    ScriptSdk() { engine::MobileAds::SetLockstep(true); }
    ~ScriptSdk() { engine::MobileAds::SetLockstep(false); }
    ScriptSdk(const ScriptSdk&) = delete;
    ScriptSdk& operator=(const ScriptSdk&) = delete;
};

bool LimitReached(const ProgramOptions& options) {
    if (options.frames && engine::Time::frameCount() >= *options.frames) return true;
    return options.seconds && engine::Time::unscaledTime() >= *options.seconds - 1e-9;
}

// The content tables are "Raw/<name>.txt": a folder without any is not a
// content folder (a mistyped path would otherwise start a game with nothing).
bool HoldsContentTables(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Raw", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") return true;
    }
    return false;
}

// The log's lines carry the game time while the frames run.
class LogClock {
public:
    LogClock() { engine::SetLogTime(0); }
    ~LogClock() { engine::ClearLogTime(); }
    LogClock(const LogClock&) = delete;
    LogClock& operator=(const LogClock&) = delete;
};

// SIGINT and SIGTERM end the frame loop instead of the process, so the game's
// quit step still runs; a second one ends the process at once, as a user who
// presses Ctrl-C twice expects. The handlers before are back once the run ends.
class SignalCatcher {
public:
    SignalCatcher() {
        struct sigaction action {};
        action.sa_handler = &SignalCatcher::Catch;
        // A worker thread the signal lands on goes on with what it was doing.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        caught = 0;
        sigaction(SIGINT, &action, &previousInterrupt);
        sigaction(SIGTERM, &action, &previousTerminate);
    }
    ~SignalCatcher() {
        sigaction(SIGINT, &previousInterrupt, nullptr);
        sigaction(SIGTERM, &previousTerminate, nullptr);
    }
    SignalCatcher(const SignalCatcher&) = delete;
    SignalCatcher& operator=(const SignalCatcher&) = delete;

    // The signal that asked the run to end; 0 for none.
    [[nodiscard]] static int Caught() noexcept { return caught; }

private:
    static void Catch(int signal) noexcept {
        caught = signal;
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
    }

    static inline volatile std::sig_atomic_t caught = 0;
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace

int RunGame(const ProgramOptions& options, FrameObserver* observer) {
    if (!std::filesystem::is_directory(options.contentDir)) {
        engine::LogError("[hunt] --content " + options.contentDir.string() + ": no such folder");
        return 2;
    }
    if (!HoldsContentTables(options.contentDir)) {
        engine::LogError("[hunt] --content " + options.contentDir.string() +
                         ": no content tables (Raw/*.txt)");
        return 2;
    }
    std::optional<engine::InputScript> input;
    if (!options.inputScript.empty()) {
        auto parsed = engine::InputScript::ParseFile(options.inputScript);
        if (!parsed) {
            engine::LogError("[hunt] " + options.inputScript.string() + ": " + parsed.error->ToString());
            return 2;
        }
        input = std::move(parsed.script);
        // The script's calendar starts at a fixed moment and moves on by each
        // time away: one that ran past the calendar's last day would fail the
        // dates of the quit step (the record's times) instead of the start.
        const double calendarLeft =
            (engine::DateTime::MaxValue - kScriptStart).TotalSeconds() - kRunMarginSeconds;
        if (const int line = input->LineAwayPast(calendarLeft); line > 0) {
            engine::LogError("[hunt] " + options.inputScript.string() + ": line " + std::to_string(line) +
                             ": the time away takes the calendar past its last day, " +
                             engine::DateTime::MaxValue.ToString("yyyy-MM-dd"));
            return 2;
        }
    }
    // A folder that cannot take the record would let a whole session play for
    // nothing: refused here, as a content folder that does not read is.
    if (!engine::Application::SetPersistentDataPath(options.dataDir.string())) return 2;
    // Two programs on one folder would each report their saves while only
    // the last writer's record stays: the second is refused before it reads.
    std::string lockProblem;
    const std::optional<DataFolderLock> folderLock = DataFolderLock::Take(options.dataDir, lockProblem);
    if (!folderLock) {
        engine::LogError("[hunt] --data-dir " + options.dataDir.string() + ": " + lockProblem);
        return 2;
    }
    engine::Application::SetSystemLanguage(options.language);
    engine::Prefs::Load();
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    } else if (input) {
        engine::Random::InitState(kScriptSeed);
    }
    std::optional<ScriptClock> clock;
    std::optional<ScriptSdk> sdk;
    if (input) {
        clock.emplace();
        sdk.emplace();
    }
    // The sheet-access key's password is the deployment's secret: it comes from
    // the environment of the process, never from the pack or the command line.
    if (const char* password = std::getenv(kSheetPasswordVariable); password != nullptr && *password != '\0')
        Vexmo::GoogleDriveAccess::SheetAccessSettings::SetCertificatePassword(password);
    // Without --online the program is a phone without a network: adverts do
    // not fill, sign-in fails and the store does not open.
    if (options.online) {
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Sdk::Configure(engine::SdkSettings::Online());
    }
    // A content file that does not read (a malformed layout, say) is the
    // content folder's fault, reported as for a folder that does not read.
    ServedDocuments served;
    try {
        CheckJsonFiles(options.contentDir);
        content::RegisterContent(options.contentDir);
        served = ReadServedDocuments(options.contentDir);
        // Online, the store sells the game's products at the shop's prices.
        if (options.online) {
            engine::Store::SetCatalogue(ReadStoreCatalogue(options.contentDir));
            NameTransactionsForThisRun(options.dataDir, engine::Prefs::GetString("FullSnapShot"));
        }
    } catch (const std::exception& error) {
        engine::LogError("[hunt] --content " + options.contentDir.string() + ": " + error.what());
        return 2;
    }
    // Every run, scripted or not, answers its web requests inside the process
    // from the pack's copies: no request leaves the machine, and a replay gets
    // its answers at the same frames each time.
    const PackNetwork network(served, options.online);

    engine::Engine engine;
    // The debug and sample screens draw with the immediate-mode GUI.
    engine::ImmediateGui::EnsureInstalled();
    // Every file a scene or a feature reads later is read now, with the engine
    // the translations need: one that does not read would otherwise hang the
    // start-up or fail mid-session with the run reported as a success.
    try {
        CheckContentFiles(options.contentDir);
    } catch (const std::exception& error) {
        engine::LogError("[hunt] --content " + options.contentDir.string() + ": " + error.what());
        return 2;
    }
    // The first scene is built here, outside any frame: content it reads that
    // does not hold (the age window's layout, say) would otherwise end the
    // process without a word.
    try {
        engine::SceneManager::LoadScene(content::kFirstScene);
    } catch (const std::exception& error) {
        engine::LogError("[hunt] --content " + options.contentDir.string() + ": the first scene \"" +
                         content::kFirstScene + "\" cannot be built: " + error.what());
        return 2;
    }
    std::optional<engine::InputScriptPlayer> player;
    if (input) {
        player.emplace(std::move(*input));
        player->Start();
    }

    FramePacer pacer({.realtime = options.realtime,
                      .scripted = input.has_value(),
                      .limited = options.frames.has_value() || options.seconds.has_value()});
    const LogClock logClock;
    const SignalCatcher signals;
    constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / kFramesPerSecond);
    std::optional<std::chrono::steady_clock::time_point> nextFrame;
    while (!engine.HasQuit() && !LimitReached(options) && SignalCatcher::Caught() == 0) {
        if (pacer.BeforeFrame(player && player->isFinished())) {
            // The first frame that waits counts from now, not from the run's start.
            nextFrame =
                nextFrame ? *nextFrame + kFramePeriod : std::chrono::steady_clock::now() + kFramePeriod;
            std::this_thread::sleep_until(*nextFrame);
        }
        engine::SetLogTime(static_cast<double>(engine::Time::frameCount()) / kFramesPerSecond);
        if (observer) observer->BeforeFrame();
        engine.RunFrame(kFrameSeconds);
        if (observer) observer->AfterFrame();
    }
    // The summary's facts of the live game come before the quit takes the
    // scene down with the mission in it.
    const RunEndFacts facts = TakeRunEndFacts();
    // A run that ends by its limit or a signal ends as a quit does: every
    // component hears it (the reminders are scheduled, the play time and the
    // record stored).
    const int signal = SignalCatcher::Caught();
    if (signal != 0) engine::Log("[hunt] " + std::string(SignalName(signal)) + ": the game quits");
    engine.Quit();
    engine::Log("[hunt] ran " + std::to_string(engine::Time::frameCount()) + " frames");
    if (player) {
        const std::size_t played = player->playedCount();
        engine::Log("[hunt] played " + std::to_string(played) + (played == 1 ? " line" : " lines") +
                    " of the input script");
    }
    const bool saved = engine::Prefs::WaitFor(engine::Prefs::Save());
    LogRunSummary(facts, options.dataDir, saved);
    if (signal != 0) return 128 + signal;
    if (engine::Application::exitCode() != 0) return engine::Application::exitCode();
    return saved ? 0 : 1;
}

int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    auto parsed = ParseOptions(arguments);
    if (const auto* error = std::get_if<OptionsError>(&parsed)) {
        err << "hunt: " << error->message << "\ntry --help\n";
        return 2;
    }
    const auto& options = std::get<ProgramOptions>(parsed);
    if (options.help) {
        out << UsageText();
        return 0;
    }
    return RunGame(options);
}

}  // namespace hunt
