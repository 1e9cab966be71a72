// The shipped first mission played headless from its script on a fresh data
// folder, as tests/app plays it: the start-up, the tutorial map's set-up, the
// lessons, the shot, the kill camera and the results page. Each frame's main
// thread CPU time is measured ("cpu_mean_us", "cpu_worst_ms"; "wall_worst_ms"
// is the same frame's wall time, which includes waits on workers), and
// "frames_over_4ms" counts frames whose CPU time passes 4 ms. The worst frames
// are listed on standard error with their number, their scene and the log line
// that shows what the game was doing then.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "tests/engine/app/temp_folder.h"

namespace {

constexpr double kLongFrameMs = 4.0;
constexpr std::size_t kWorstListed = 10;

const std::filesystem::path kSourceRoot = HUNT_SOURCE_DIR;

std::int64_t ThreadCpuNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct FrameCost {
    std::int64_t frame = 0;
    std::int64_t cpuNanoseconds = 0;
    std::int64_t wallNanoseconds = 0;
    std::string scene;
    std::size_t logBegin = 0;  // the frame's log lines, as indices into the run's capture
    std::size_t logEnd = 0;
};

// The clocks are read right around the frame; the bookkeeping (the log
// capture's copy) happens outside the measured span.
class FrameTimer final : public hunt::FrameObserver {
public:
    explicit FrameTimer(const engine::LogCapture& log) : log(log) {}

    void BeforeFrame() override {
        current.frame = engine::Time::frameCount();
        current.logBegin = log.Entries().size();
        wallStart = std::chrono::steady_clock::now();
        cpuStart = ThreadCpuNanoseconds();
    }
    void AfterFrame() override {
        current.cpuNanoseconds = ThreadCpuNanoseconds() - cpuStart;
        current.wallNanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - wallStart)
                .count();
        current.scene = engine::SceneManager::ActiveSceneName();
        current.logEnd = log.Entries().size();
        frames.push_back(current);
    }

    std::vector<FrameCost> frames;

private:
    const engine::LogCapture& log;
    FrameCost current;
    std::chrono::steady_clock::time_point wallStart;
    std::int64_t cpuStart = 0;
};

// The first line the frame logged, else the last one before it: what the game was doing.
std::string Phase(const FrameCost& cost, const std::vector<engine::LogEntry>& entries) {
    if (cost.logEnd > cost.logBegin) return entries[cost.logBegin].text;
    if (cost.logBegin > 0) return "after: " + entries[cost.logBegin - 1].text;
    return "";
}

void ListWorstFrames(std::vector<FrameCost> frames, const std::vector<engine::LogEntry>& entries) {
    std::sort(frames.begin(), frames.end(),
              [](const FrameCost& a, const FrameCost& b) { return a.cpuNanoseconds > b.cpuNanoseconds; });
    frames.resize(std::min(frames.size(), kWorstListed));
    std::fprintf(stderr, "worst frames (main thread CPU, wall):\n");
    for (const FrameCost& cost : frames) {
        std::string phase = Phase(cost, entries);
        if (phase.size() > 110) phase = phase.substr(0, 110) + "...";
        std::fprintf(stderr, "  frame %5lld  %6.2f ms  %6.2f ms  %-12s %s\n",
                     static_cast<long long>(cost.frame), static_cast<double>(cost.cpuNanoseconds) / 1e6,
                     static_cast<double>(cost.wallNanoseconds) / 1e6, cost.scene.c_str(), phase.c_str());
    }
}

void BM_FirstMissionFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const engine::testing::TempFolder folder;
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
        engine::SetLogToStandardError(false);
        engine::LogCapture log;
        hunt::ProgramOptions options;
        options.dataDir = folder.path() / "data";
        options.contentDir = kSourceRoot / "content";
        options.inputScript = kSourceRoot / "tests/app/first_mission.txt";
        options.seconds = 45;
        FrameTimer timer(log);
        state.ResumeTiming();

        const int exitCode = hunt::RunGame(options, &timer);

        state.PauseTiming();
        engine::SetLogToStandardError(true);
        const std::vector<engine::LogEntry> entries = log.Entries();
        const bool won = std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
            return entry.text.find("[GameController] the mission is won") != std::string::npos;
        });
        if (exitCode != 0 || !won) {
            state.SkipWithError("the first mission was not played to its win");
            break;
        }
        std::int64_t cpuTotal = 0;
        std::int64_t cpuWorst = 0;
        std::int64_t wallWorst = 0;
        int overLimit = 0;
        for (const FrameCost& cost : timer.frames) {
            cpuTotal += cost.cpuNanoseconds;
            if (cost.cpuNanoseconds > cpuWorst) {
                cpuWorst = cost.cpuNanoseconds;
                wallWorst = cost.wallNanoseconds;
            }
            if (static_cast<double>(cost.cpuNanoseconds) / 1e6 > kLongFrameMs) ++overLimit;
        }
        const auto frameCount = static_cast<double>(timer.frames.size());
        state.counters["frames"] = frameCount;
        state.counters["cpu_mean_us"] = static_cast<double>(cpuTotal) / 1e3 / frameCount;
        state.counters["cpu_worst_ms"] = static_cast<double>(cpuWorst) / 1e6;
        state.counters["wall_worst_ms"] = static_cast<double>(wallWorst) / 1e6;
        state.counters["frames_over_4ms"] = overLimit;
        ListWorstFrames(timer.frames, entries);
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        ResetGameStatics();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMissionFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
