// The whole of `make run`: its runs (the Makefile's recipe), one after another
// on one data folder, each with the Makefile's options and each in a process
// of its own as build/hunt plays them, every frame's main-thread CPU time measured from the
// first. A run plays in a child forked from this process before any game code
// ran in it, so its heap, its caches and its content are new, as in a fresh
// start; one process playing the runs in turn would warm each for the next.
// Counters: "worst_ms" and "frames_over_4ms" over all runs, and the steady
// frames of all runs: "menu_frame_us" and "mission_frame_us", the median
// frame of the menu scene and of the maps; each run's worst frames are listed
// on standard error with what the game was doing.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/chain_run.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// What a run's child hands back through its pipe, followed by the costs of
// its menu frames and of its map frames, each as a count and the values.
struct RunResult {
    int exitCode = -1;
    bench::LongFrames longFrames;
};

bool WriteAll(int out, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(out, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int in, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t read = ::read(in, bytes, size);
        if (read <= 0) return false;
        bytes += read;
        size -= static_cast<size_t>(read);
    }
    return true;
}

bool WriteCosts(int out, const std::vector<std::int64_t>& costs) {
    const size_t count = costs.size();
    return WriteAll(out, &count, sizeof count) && WriteAll(out, costs.data(), count * sizeof(std::int64_t));
}

bool ReadCosts(int in, std::vector<std::int64_t>& costs) {
    size_t count = 0;
    if (!ReadAll(in, &count, sizeof count)) return false;
    const size_t had = costs.size();
    costs.resize(had + count);
    return ReadAll(in, costs.data() + had, count * sizeof(std::int64_t));
}

[[noreturn]] void PlayInChild(const hunt::ProgramOptions& run, int out) {
    RunResult result;
    bench::SceneFrames sceneFrames;
    {
        engine::LogCapture log;
        bench::FrameTimer timer(log);
        result.exitCode = bench::PlayRun(run, timer);
        result.longFrames.Add(timer.frames);
        sceneFrames.Add(timer.frames);
        std::fprintf(stderr, "%s: %zu frames, %d over %.0f ms, worst %.2f ms\n",
                     run.inputScript.filename().c_str(), timer.frames.size(), result.longFrames.overBudget,
                     bench::kLongFrameMs, result.longFrames.WorstMs());
        bench::ListWorstFrames(timer.frames, log.Entries(), 4);
    }
    std::fflush(stderr);
    const bool written = WriteAll(out, &result, sizeof result) && WriteCosts(out, sceneFrames.menu) &&
                         WriteCosts(out, sceneFrames.mission);
    ::_exit(written ? 0 : 1);  // no exit handlers: they belong to the parent
}

// The run in a fresh child; none when the child could not be made or did not report.
std::optional<RunResult> PlayInFreshProcess(const hunt::ProgramOptions& run,
                                            bench::SceneFrames& sceneFrames) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        PlayInChild(run, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    RunResult result;
    const bool read = child > 0 && ReadAll(pipeEnds[0], &result, sizeof result) &&
                      ReadCosts(pipeEnds[0], sceneFrames.menu) && ReadCosts(pipeEnds[0], sceneFrames.mission);
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

void BM_MakeRunChainFrames(benchmark::State& state) {
    for (auto _ : state) {
        const engine::testing::TempFolder folder;
        bench::LongFrames longFrames;
        bench::SceneFrames sceneFrames;
        for (const hunt::ProgramOptions& run : bench::MakeRunChain(folder.path() / "data")) {
            const std::optional<RunResult> result = PlayInFreshProcess(run, sceneFrames);
            if (!result || result->exitCode != 0) {
                state.SkipWithError(("the run of " + run.inputScript.string() + " failed").c_str());
                return;
            }
            longFrames.Add(result->longFrames);
        }
        state.counters["worst_ms"] = longFrames.WorstMs();
        state.counters["frames_over_4ms"] = longFrames.overBudget;
        state.counters["menu_frame_us"] = bench::MedianMicroseconds(std::move(sceneFrames.menu));
        state.counters["mission_frame_us"] = bench::MedianMicroseconds(std::move(sceneFrames.mission));
    }
}
BENCHMARK(BM_MakeRunChainFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
