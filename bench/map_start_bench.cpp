// The frames right after a map starts loading, alone: each run of `make run`
// is played in a child forked before any game code ran (as
// make_run_chain_bench does), and the frames from the one after a map's
// loading line to the thirtieth after it are timed. Counters over those
// frames of every run: "map_start_worst_ms", "map_start_over_4ms",
// "map_start_cpu_ms" (their sum) and "map_start_faults" (the main thread's
// page faults in them, a count of work that the machine's load does not
// change). The worst of them are listed on standard error.
//
// For a profile of those frames: HUNT_FRAME_SPANS=1 lists every one of them
// over 1.5 ms as "span PID START END FRAME" (CLOCK_MONOTONIC seconds), to cut
// out of `perf record -k CLOCK_MONOTONIC` with `perf script --tid PID --time
// START,END`. HUNT_RUNS=FIRST,LAST plays only those runs of the chain (from 0)
// and HUNT_DATA=FOLDER plays them on that data folder, so that the runs
// before one can be played once without the profiler.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/chain_run.h"
#include "tests/engine/app/temp_folder.h"

namespace {

constexpr std::int64_t kWindowFrames = 30;
constexpr std::int64_t kListedSpanNanoseconds = 1'500'000;

bool LoadsMap(const std::string& text) {
    return text.find(" loading \"Map") != std::string::npos;
}

long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

timespec Monotonic() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

// What a run's child hands back through its pipe.
struct Played {
    bench::LongFrames longFrames;
    long faults = 0;
    std::int64_t cpuNanoseconds = 0;
    bool succeeded = false;
};

// Times every frame and keeps those of a map start's window.
class MapStartTimer final : public hunt::FrameObserver {
public:
    explicit MapStartTimer(const engine::LogCapture& log)
        : log(log), timer(log), listSpans(std::getenv("HUNT_FRAME_SPANS") != nullptr) {}

    void BeforeFrame() override {
        const std::vector<engine::LogEntry>& entries = log.Entries();
        for (; seen < entries.size(); ++seen) {
            if (LoadsMap(entries[seen].text)) windowEnd = engine::Time::frameCount() + kWindowFrames;
        }
        inWindow = engine::Time::frameCount() < windowEnd;
        began = Monotonic();
        faultsBefore = MinorFaults();
        timer.BeforeFrame();
    }
    void AfterFrame() override {
        timer.AfterFrame();
        if (!inWindow) return;
        const bench::FrameCost& cost = timer.frames.back();
        played.faults += MinorFaults() - faultsBefore;
        played.cpuNanoseconds += cost.cpuNanoseconds;
        window.push_back(cost);
        if (listSpans && cost.cpuNanoseconds > kListedSpanNanoseconds) {
            const timespec ended = Monotonic();
            std::fprintf(stderr, "span %d %lld.%09ld %lld.%09ld %lld\n", static_cast<int>(::getpid()),
                         static_cast<long long>(began.tv_sec), began.tv_nsec,
                         static_cast<long long>(ended.tv_sec), ended.tv_nsec,
                         static_cast<long long>(cost.frame));
        }
    }

    std::vector<bench::FrameCost> window;
    Played played;

private:
    const engine::LogCapture& log;
    bench::FrameTimer timer;
    const bool listSpans;
    size_t seen = 0;
    std::int64_t windowEnd = 0;
    bool inWindow = false;
    long faultsBefore = 0;
    timespec began{};
};

[[noreturn]] void PlayInChild(const hunt::ProgramOptions& run, int out) {
    Played played;
    {
        engine::LogCapture log;
        MapStartTimer timer(log);
        const int exitCode = bench::PlayRun(run, timer);
        played = timer.played;
        played.longFrames.Add(timer.window);
        played.succeeded = exitCode == 0;
        if (!timer.window.empty()) {
            std::fprintf(stderr, "%s: %zu map start frames, %d over %.0f ms\n",
                         run.inputScript.filename().c_str(), timer.window.size(),
                         played.longFrames.overBudget, bench::kLongFrameMs);
            bench::ListWorstFrames(timer.window, log.Entries(), 3);
        }
    }
    std::fflush(stderr);
    const bool written = ::write(out, &played, sizeof played) == static_cast<ssize_t>(sizeof played);
    ::_exit(written ? 0 : 1);  // no exit handlers: they belong to the parent
}

// The run in a fresh child; false when it could not be made, failed or did not report.
bool PlayInFreshProcess(const hunt::ProgramOptions& run, Played& played) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        PlayInChild(run, ends[1]);
    }
    ::close(ends[1]);
    const bool read =
        child > 0 && ::read(ends[0], &played, sizeof played) == static_cast<ssize_t>(sizeof played);
    ::close(ends[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return read && played.succeeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_MapStartFrames(benchmark::State& state) {
    const char* data = std::getenv("HUNT_DATA");
    int first = 0;
    int last = 1000;
    if (const char* runs = std::getenv("HUNT_RUNS")) std::sscanf(runs, "%d,%d", &first, &last);
    for (auto _ : state) {
        const engine::testing::TempFolder folder;
        const std::filesystem::path dataFolder = data != nullptr ? data : folder.path() / "data";
        bench::LongFrames all;
        long faults = 0;
        std::int64_t cpuNanoseconds = 0;
        int index = -1;
        for (const hunt::ProgramOptions& run : bench::MakeRunChain(dataFolder)) {
            ++index;
            if (index < first || index > last) continue;
            Played played;
            if (!PlayInFreshProcess(run, played)) {
                state.SkipWithError(("the run of " + run.inputScript.string() + " failed").c_str());
                return;
            }
            all.Add(played.longFrames);
            faults += played.faults;
            cpuNanoseconds += played.cpuNanoseconds;
        }
        state.counters["map_start_worst_ms"] = all.WorstMs();
        state.counters["map_start_over_4ms"] = all.overBudget;
        state.counters["map_start_cpu_ms"] = static_cast<double>(cpuNanoseconds) / 1e6;
        state.counters["map_start_faults"] = static_cast<double>(faults);
    }
}
BENCHMARK(BM_MapStartFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
