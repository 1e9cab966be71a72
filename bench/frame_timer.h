#pragma once
// Per-frame costs of a program run played in-process: each frame's main
// thread CPU and wall time, its scene and the log lines it wrote, and a list
// of the worst frames with what the game was doing then.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace bench {

inline std::int64_t ThreadCpuNanoseconds() {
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
inline std::string Phase(const FrameCost& cost, const std::vector<engine::LogEntry>& entries) {
    if (cost.logEnd > cost.logBegin) return entries[cost.logBegin].text;
    if (cost.logBegin > 0) return "after: " + entries[cost.logBegin - 1].text;
    return "";
}

// The worst frames by CPU time on standard error, each with the log line that says what happened.
inline void ListWorstFrames(std::vector<FrameCost> frames, const std::vector<engine::LogEntry>& entries,
                            std::size_t listed = 10) {
    std::sort(frames.begin(), frames.end(),
              [](const FrameCost& a, const FrameCost& b) { return a.cpuNanoseconds > b.cpuNanoseconds; });
    frames.resize(std::min(frames.size(), listed));
    std::fprintf(stderr, "worst frames (main thread CPU, wall):\n");
    for (const FrameCost& cost : frames) {
        std::string phase = Phase(cost, entries);
        if (phase.size() > 110) phase = phase.substr(0, 110) + "...";
        std::fprintf(stderr, "  frame %5lld  %6.2f ms  %6.2f ms  %-12s %s\n",
                     static_cast<long long>(cost.frame), static_cast<double>(cost.cpuNanoseconds) / 1e6,
                     static_cast<double>(cost.wallNanoseconds) / 1e6, cost.scene.c_str(), phase.c_str());
    }
}

}  // namespace bench
