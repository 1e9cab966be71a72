#pragma once
// Helpers of the download tests: a loopback server that records the order of
// the requests it serves and how many were in flight at once, and a frame
// loop that lets real time pass for the transfers.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/web/web_activity.h"
#include "tests/engine/web/loopback_server.h"

namespace data_testing {

class RecordingServer {
public:
    // Serves `body` with `code` at the exact target (path and query).
    void Serve(const std::string& target, int code, std::string body) {
        server.Route(target, [this, target, code, body](const engine::testing::SeenRequest&,
                                                        engine::testing::Reply& reply) {
            const int now = ++inFlight;
            {
                std::lock_guard lock(mutex);
                targets.push_back(target);
                maxInFlight = std::max(maxInFlight, now);
            }
            // Long enough for a second request to overlap if the slot let one through.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            --inFlight;
            reply.Respond(code, code == 200 ? "OK" : "Not Found", body);
        });
    }
    [[nodiscard]] std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }
    [[nodiscard]] int MaxInFlight() {
        std::lock_guard lock(mutex);
        return maxInFlight;
    }
    [[nodiscard]] std::string Url(const std::string& path) const { return server.Url(path); }

    engine::testing::LoopbackServer server;

private:
    std::mutex mutex;
    std::vector<std::string> targets;
    int maxInFlight = 0;
    std::atomic<int> inFlight{0};
};

// Waits, at most until `deadline`, for the transfer thread to move on from
// `since`: a request receives bytes or ends, or none is running.
inline bool WaitForWebEvent(engine::WebActivity since, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const engine::WebActivity now = engine::CurrentWebActivity();
        if (now.running == 0 || now.events != since.events) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Runs frames of dt until `done`, at most 20 s of wall time. In lockstep, a
// frame waits while a request to the loopback server is running and nothing
// has come since the frame before, so the frames a download counts as silent
// are those in which the server really sent nothing, however busy the machine;
// a test of a server that stays silent drives its own lockstep instead.
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done, float dt = 1.0f / 60.0f,
                           bool lockstep = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    engine::WebActivity seen = engine::CurrentWebActivity();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (lockstep && !WaitForWebEvent(seen, deadline)) return false;
        seen = engine::CurrentWebActivity();
        engine.RunFrame(dt);
    }
    return true;
}

}  // namespace data_testing
