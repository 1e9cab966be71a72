// The whole of `make run`: its runs (the Makefile's recipe), one after another
// on one data folder, each with the Makefile's options and each in a process
// of its own as build/hunt plays them, every frame's main-thread CPU time measured from the
// first. A run plays in a child forked from this process before any game code
// ran in it, so its heap, its caches and its content are new, as in a fresh
// start; one process playing the runs in turn would warm each for the next.
// Counters: "worst_ms" and "frames_over_4ms" over all runs; each run's worst
// frames are listed on standard error with what the game was doing.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/chain_run.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// What a run's child hands back through its pipe.
struct RunResult {
    int exitCode = -1;
    bench::LongFrames longFrames;
};

[[noreturn]] void PlayInChild(const hunt::ProgramOptions& run, int out) {
    RunResult result;
    {
        engine::LogCapture log;
        bench::FrameTimer timer(log);
        result.exitCode = bench::PlayRun(run, timer);
        result.longFrames.Add(timer.frames);
        std::fprintf(stderr, "%s: %zu frames, %d over %.0f ms, worst %.2f ms\n",
                     run.inputScript.filename().c_str(), timer.frames.size(), result.longFrames.overBudget,
                     bench::kLongFrameMs, result.longFrames.WorstMs());
        bench::ListWorstFrames(timer.frames, log.Entries(), 4);
    }
    std::fflush(stderr);
    const bool written = ::write(out, &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(written ? 0 : 1);  // no exit handlers: they belong to the parent
}

// The run in a fresh child; none when the child could not be made or did not report.
std::optional<RunResult> PlayInFreshProcess(const hunt::ProgramOptions& run) {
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
    const bool read = child > 0 && ::read(pipeEnds[0], &result, sizeof result) == sizeof result;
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
        for (const hunt::ProgramOptions& run : bench::MakeRunChain(folder.path() / "data")) {
            const std::optional<RunResult> result = PlayInFreshProcess(run);
            if (!result || result->exitCode != 0) {
                state.SkipWithError(("the run of " + run.inputScript.string() + " failed").c_str());
                return;
            }
            longFrames.Add(result->longFrames);
        }
        state.counters["worst_ms"] = longFrames.WorstMs();
        state.counters["frames_over_4ms"] = longFrames.overBudget;
    }
}
BENCHMARK(BM_MakeRunChainFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
