// `make run`'s two runs played in-process, once each, in a fresh process: the
// first mission as a new player (45 s of game time) and the second run on what
// it left (100 s), on one data folder, as build/hunt plays them. Every frame's
// main thread CPU time is measured from the very first one, cold (the heap,
// the caches and the loaded content all new), which a later repetition on a
// warm heap would hide. Counters: "worst_ms" (the worst frame of both runs),
// "frames_over_4ms", and the steady frames: "menu_frame_us" and
// "mission_frame_us", the median frame of the menu scene and of the maps.
// Run this program on its own: an earlier benchmark in the process would
// warm what it measures.

#include <benchmark/benchmark.h>

#include <span>
#include <utility>
#include <vector>

#include "bench/chain_run.h"
#include "tests/engine/app/temp_folder.h"

namespace {

void BM_MakeRunFrames(benchmark::State& state) {
    for (auto _ : state) {
        const engine::testing::TempFolder folder;
        bench::LongFrames longFrames;
        bench::SceneFrames sceneFrames;
        const std::vector<hunt::ProgramOptions> chain = bench::MakeRunChain(folder.path() / "data");
        for (const hunt::ProgramOptions& run : std::span(chain).first(2)) {
            engine::LogCapture log;
            bench::FrameTimer timer(log);
            if (bench::PlayRun(run, timer) != 0) {
                state.SkipWithError("a run of the program failed");
                return;
            }
            longFrames.Add(timer.frames);
            sceneFrames.Add(timer.frames);
            std::fprintf(stderr, "%s:\n", run.inputScript.filename().c_str());
            bench::ListWorstFrames(timer.frames, log.Entries(), 6);
        }
        bench::ResetProcess();
        state.counters["worst_ms"] = longFrames.WorstMs();
        state.counters["frames_over_4ms"] = longFrames.overBudget;
        state.counters["menu_frame_us"] = bench::MedianMicroseconds(std::move(sceneFrames.menu));
        state.counters["mission_frame_us"] = bench::MedianMicroseconds(std::move(sceneFrames.mission));
    }
}
BENCHMARK(BM_MakeRunFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
