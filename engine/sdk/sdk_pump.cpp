#include "engine/sdk/sdk_pump.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

struct Posted {
    std::function<void()> work;
    int passesLeft;  // 0: runs in the next pass
};

struct FrameStep {
    const void* key;
    std::function<void()> step;
};

struct PumpState {
    std::mutex mutex;
    std::vector<Posted> posted;    // guarded by mutex
    std::vector<FrameStep> steps;  // main thread only
};

PumpState& State() {
    static PumpState state;
    return state;
}

// The system of an engine holds its token; when that engine goes, the token
// expires with it, so the next engine installs a system of its own.
struct Token {
    const Engine* engine = nullptr;
};
std::weak_ptr<Token> installed;  // main thread only

}  // namespace

void SdkPump::Install() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    std::shared_ptr<Token> token = installed.lock();
    if (token && token->engine == &engine) return;
    token = std::make_shared<Token>(Token{&engine});
    engine.AddSystem(FramePhase::Input, "SDK stand-ins", [token] { RunPass(); });
    installed = token;
}

void SdkPump::Post(std::function<void()> work, int framesLater) {
    if (framesLater < 1) throw std::invalid_argument("SdkPump::Post needs 1 or more frames");
    PumpState& state = State();
    std::lock_guard lock(state.mutex);
    state.posted.push_back({std::move(work), framesLater - 1});
}

void SdkPump::Deliver(Delivery when, std::function<void()> work) {
    if (when.IsNever()) return;
    if (when.IsAtOnce()) {
        work();
        return;
    }
    Install();
    Post(std::move(work), when.Frames());
}

void SdkPump::AddFrameStep(const void* key, std::function<void()> step) {
    std::vector<FrameStep>& steps = State().steps;
    for (const FrameStep& existing : steps) {
        if (existing.key == key) return;
    }
    steps.push_back({key, std::move(step)});
}

std::size_t SdkPump::PendingCount() {
    PumpState& state = State();
    std::lock_guard lock(state.mutex);
    return state.posted.size();
}

void SdkPump::Clear() {
    PumpState& state = State();
    std::vector<Posted> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.posted);
    }
    // `dropped` dies outside the lock: its captures may post or log.
}

void SdkPump::RunPass() {
    PumpState& state = State();
    // By index: a step may add steps, which would move the vector under a range loop.
    for (size_t i = 0; i < state.steps.size(); ++i) state.steps[i].step();

    // Take what is due now; work posted while it runs waits for the next pass.
    std::vector<Posted> due;
    {
        std::lock_guard lock(state.mutex);
        std::vector<Posted> waiting;
        for (Posted& item : state.posted) {
            if (item.passesLeft == 0) {
                due.push_back(std::move(item));
            } else {
                --item.passesLeft;
                waiting.push_back(std::move(item));
            }
        }
        state.posted.swap(waiting);
    }
    for (Posted& item : due) {
        try {
            item.work();
        } catch (const std::exception& e) {
            // One failing answer must not keep the others from arriving.
            LogError(std::string("Exception in an SDK stand-in's answer: ") + e.what());
        }
    }
}

}  // namespace engine
