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

// Frames of `dt` until done() or 20 s of real time; false on the time-out.
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                           float dt = 1.0f / 60.0f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.RunFrame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace data_testing
